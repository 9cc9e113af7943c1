// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/parsed_format.h"

namespace virelo {

// A directory format cut into its root and its folder levels, top level first. The root
// is "<Current Folder>/" (the folder the file is in) or an absolute folder ending in "/".
struct ParsedDirFormat {
  std::vector<ParsedFormat> levels;
  std::string root;

  bool operator==(const ParsedDirFormat&) const = default;
};

// The root "the folder the file is in", as stored in root.
inline constexpr std::string_view kCurrentFolderRoot = "<Current Folder>/";

}  // namespace virelo
