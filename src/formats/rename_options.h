// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace virelo {

// The options of building names from tags (section "CustomFormat" of the settings).
struct RenameOptions {
  int bUseLZero = 0;            // non-zero: put leading text before small track numbers
  std::string leadzero1 = "0";  // put before a track number from 1 to 9
  std::string leadzero2 = "0";  // put before a track number from 10 to 99
  int bappendbit = 0;           // non-zero: append the bitrate text to new file names
  int bappendmode = 0;          // non-zero: append the channel-mode text to new file names
};

// The longest name part built from a format: file names get ".mp3" after it, folder names
// nothing. Counted in bytes (Linux limits a name to 255 bytes) and never cut inside a
// UTF-8 character.
inline constexpr std::size_t kMaxBuiltNameBytes = 239;

}  // namespace virelo
