// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/file.h"

namespace virelo {

// The picture type of an "APIC" frame that marks the front cover.
inline constexpr int kFrontCoverType = 3;

// One attached picture ("APIC") of an ID3v2 tag: its bytes exactly as stored (never
// decoded or re-encoded), its MIME type, picture type and description (UTF-8).
struct ID3v2Picture {
  std::string bytes;
  std::string mimeType;
  int type = kFrontCoverType;
  std::string description;
};

// The pictures of the ID3v2 tag of a file the caller has open, in the tag's order; empty
// for a file without a tag or without pictures. A picture frame that cannot be decoded
// (encrypted, say) is not among them. Raises FileError or ID3v2Error.
std::vector<ID3v2Picture> ReadID3v2Pictures(const File& file);

// The picture that stands for a file's cover: the first front cover (type 3), else the
// first picture of any type; none when there are no pictures.
std::optional<ID3v2Picture> CoverOf(const std::vector<ID3v2Picture>& pictures);

// The cover of the file at `path` (CoverOf its pictures); none also for a missing file.
std::optional<ID3v2Picture> ReadID3v2Cover(const std::string& path);

}  // namespace virelo
