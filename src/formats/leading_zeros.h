// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>

namespace virelo {

// The texts put before a track number from 1 to 9 and one from 10 to 99 when a name is
// built ("leadzero1", "leadzero2") hold at most this many characters each; either may be
// empty.
inline constexpr std::size_t kLeadingZeroMaxChars = 3;

// Whether `text` (UTF-8) fits as one of those texts.
bool FitsLeadingZeroText(std::string_view text);

}  // namespace virelo
