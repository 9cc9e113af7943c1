// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace virelo {

// The formats used when the settings hold none, or hold one the parser rejects.
inline constexpr std::string_view kDefaultFilenameFormat = "<Artist> - <Title>";
inline constexpr std::string_view kDefaultDirFormat = "<Current Folder>/<Artist>/<Album>/";

}  // namespace virelo
