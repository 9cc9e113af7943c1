// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "codecs/tag_texts.h"

namespace virelo {

// What a read of a file's ID3v1.1 tag gives: its seven texts and whether the file has no
// tag. The list record extends it with its links.
struct ID3v1Values : TagTexts {
  int noTag = 0;
};

}  // namespace virelo
