// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "codecs/id3v2_picture.h"
#include "model/workspace.h"

namespace virelo {

// Beyond this many selected files the window does not read every file to compare covers.
inline constexpr int kMostCoversCompared = 200;

// What the ID3v2.x page shows of the covers: the current file's cover, and for a
// selection of several files whether they share one.
struct CoverView {
  std::optional<ID3v2Picture> cover;  // the current file's (CoverOf its pictures)
  // Empty for one file or none; otherwise a sentence about the selected files' covers.
  std::string sharing;
  // Why the cover could not be read (the file's error text); empty when it was.
  std::string failure;
};

// The covers of the current row and of the selected rows of the ID3v2.x list. Files share a
// cover when their covers have the same bytes (none counts as a cover of its own).
CoverView ViewCovers(const Workspace& ws, int currentRow, const std::vector<int>& selectedRows);

// "JPEG, 640 × 640, 48,213 bytes": the picture's format (by its bytes, else its MIME type),
// its pixel size when known (width and height > 0), its byte count. A picture that is not
// the front cover says so: "…; not marked as the front cover".
std::string PictureCaption(const ID3v2Picture& picture, int width, int height);

// The number with a comma between groups of three digits: 48213 → "48,213".
std::string GroupedNumber(std::size_t number);

}  // namespace virelo
