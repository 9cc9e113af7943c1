// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace virelo {

// A UTF-8 text decoded into one element per character, so that case changes, comparisons
// and trimming never cut a multi-byte character apart. A byte that is not part of valid
// UTF-8 is kept as an element of its own above the Unicode range (kRawByteBase + byte):
// no rule treats it as a letter, space or symbol, and encoding writes the byte back as it
// was, so malformed text passes through unchanged.
using CodePoints = std::u32string;

inline constexpr char32_t kRawByteBase = 0x110000;

CodePoints DecodeUtf8(std::string_view text);
std::string EncodeUtf8(const CodePoints& text);

// True for an element that stands for a malformed byte.
inline bool IsRawByte(char32_t c) { return c >= kRawByteBase; }

}  // namespace virelo
