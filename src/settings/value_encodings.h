// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/tag_field.h"

namespace virelo {

// The encodings of the values in the settings file. Every decoder accepts any text and
// falls back to a fixed value (named with each decoder below), so a damaged or hand-edited
// file never stops the program, and every file written in these encodings reads unchanged.

// int: decimal text. Read as atoi does (leading white space, an optional sign, the digits
// up to the first other character); a text without digits reads as 0, a number beyond
// the int range as the nearest int.
int DecodeInt(std::string_view text);
std::string EncodeInt(int value);

// flag: an int; any non-zero value is set. Written as 0 or 1.
bool DecodeFlag(std::string_view text);
std::string EncodeFlag(bool value);

// colour: a colour as 0x00BBGGRR (red in the low byte) in hexadecimal digits without
// prefix, read in either letter case (an optional "0x" is accepted); a text that does not
// start with a hexadecimal digit reads as 0 (black), one beyond 32 bits as 0xFFFFFFFF.
// Written in lower case without leading zeros.
using Colour = std::uint32_t;
Colour DecodeColour(std::string_view text);
std::string EncodeColour(Colour value);

// number list: decimal numbers, each followed by a comma, the last one too ("0,5,7,").
// Reads at most `limit` numbers from the front, each converted as DecodeInt does, and
// stops before the first one that is empty or has no comma after it.
std::vector<int> DecodeNumberList(std::string_view text, std::size_t limit);
std::string EncodeNumberList(const std::vector<int>& numbers);

// One switch per tag field, indexed by TagField (the fields a copy copies, the tag boxes
// ticked on an editor page).
using FieldSwitches = std::array<bool, 7>;
inline constexpr FieldSwitches kAllFieldsOn{true, true, true, true, true, true, true};

// copy mask: seven characters, one per field in TagField order; a field is on when its
// character is an odd digit. A text of any other length reads as all fields on
// ("1111111").
FieldSwitches DecodeCopyMask(std::string_view text);
std::string EncodeCopyMask(const FieldSwitches& mask);

}  // namespace virelo
