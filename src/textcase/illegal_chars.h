// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace virelo {

// The nine characters no file or folder name may hold, in the order the messages list
// them. They are kept out of names on Linux too, so that names stay valid on every file
// system a user may copy them to.
inline constexpr std::string_view kForbiddenNameChars = "\\/:*?<>|\"";

// True when the text holds one of the forbidden characters.
bool HasForbiddenNameChar(std::string_view text);

// The name without forbidden characters and without control characters (codes below 32;
// the space stays), then without leading and trailing white space. Works byte by byte,
// which is safe on UTF-8: every byte of a multi-byte character is 0x80 or above.
std::string RemoveIllegalChars(std::string_view name);

}  // namespace virelo
