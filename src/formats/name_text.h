// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace virelo {

// Small text steps shared by the format parsers and the name builders. White space is the
// ASCII set (space, tab, line feed, vertical tab, form feed, carriage return).

bool IsWhiteSpace(char c);
std::string TrimTrailingWhiteSpace(std::string_view text);
std::string TrimLeadingWhiteSpace(std::string_view text);

// The number a text starts with: optional leading white space and sign, then decimal
// digits up to the first other character; 0 when there are no digits. Values beyond the
// range of int are clamped to it.
int LeadingInteger(std::string_view text);

// The text cut to at most `maxBytes` bytes, never inside a UTF-8 character.
std::string CutToWholeCharacters(std::string_view text, std::size_t maxBytes);

// The text without trailing `c` characters, then with one `c` appended.
std::string WithOneTrailing(std::string_view text, char c);
std::string WithoutTrailing(std::string_view text, char c);
std::string WithoutLeading(std::string_view text, char c);

}  // namespace virelo
