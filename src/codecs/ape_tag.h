// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "codecs/cached_file_reader.h"

namespace virelo {

// An APE tag (version 1.0 or 2.0) behind the audio data: its items, then a 32-byte footer
// of "APETAGEX", the version (1000 or 2000), the size of items and footer, the item
// count and flags, all little-endian. A version 2.0 tag may put a copy of the footer in
// front of its items as a header (flagged in both). Each item is a value size, flags, a
// key ending in a zero byte, and the value.
struct ApeTagAtEnd {
  enum class Kind {
    none,      // no footer ends there
    complete,  // footer, header and every item agree
    damaged,   // a footer whose tag does not add up: its size cannot be trusted
  };
  Kind kind = Kind::none;
  std::int64_t size = 0;  // of a complete tag, with its header
};

// The APE tag whose footer ends exactly at `end`. A tag counts as complete only when it
// lies wholly at or after `start`, its item count and item sizes add up exactly to the
// size in the footer, and a header the footer announces is there and says the same.
ApeTagAtEnd FindApeTag(const CachedFileReader& reader, std::int64_t end, std::int64_t start);

}  // namespace virelo
