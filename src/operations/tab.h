// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace virelo {

// The editor tab an operation works on. The ID3v1.1 tab works on the ID3v1.1 list; the
// ID3v2.x and Lyrics tabs both work on the ID3v2.x list. The numbers are the ones the
// settings file stores as "nTab".
enum class Tab { id3v1 = 0, id3v2 = 1, lyrics = 2 };

}  // namespace virelo
