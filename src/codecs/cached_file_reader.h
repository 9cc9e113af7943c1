// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/file.h"

namespace virelo {

// Reads from an open file through one cached range: the tags behind the audio are found
// by many small reads near the end of the file, which are then served from a single read.
class CachedFileReader {
 public:
  // Caches the bytes [from, to) of the file (fewer when the file is shorter).
  CachedFileReader(const File& file, std::int64_t from, std::int64_t to);

  // Reads up to n bytes at offset, from the cache when it holds them all.
  std::size_t readAt(std::int64_t offset, void* buffer, std::size_t n) const;
  // True when exactly n bytes could be read at offset and equal `expected`.
  bool bytesEqual(std::int64_t offset, const char* expected, std::size_t n) const;

 private:
  const File& file_;
  std::int64_t cacheStart_;
  std::vector<std::uint8_t> cache_;
};

}  // namespace virelo
