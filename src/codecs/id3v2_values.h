// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "codecs/tag_texts.h"

namespace virelo {

// What a read of a file's ID3v2 tag gives: its seven texts (as stored: not trimmed) and
// whether the file lacks lyrics, a picture, the tag. The list record extends it with its
// links.
struct ID3v2Values : TagTexts {
  int noLyrics = 0;
  int noPicture = 0;
  int noTag = 0;
};

}  // namespace virelo
