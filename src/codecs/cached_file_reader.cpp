// SPDX-License-Identifier: GPL-3.0-or-later
#include "codecs/cached_file_reader.h"

#include <algorithm>
#include <cstring>

namespace virelo {

CachedFileReader::CachedFileReader(const File& file, std::int64_t from, std::int64_t to)
    : file_(file), cacheStart_(std::max<std::int64_t>(from, 0)) {
  if (to > cacheStart_) {
    cache_.resize(static_cast<std::size_t>(to - cacheStart_));
    // The cache is shrunk to the bytes actually read, so a short read never leaves unread bytes in
    // it.
    cache_.resize(file_.readAt(cacheStart_, cache_.data(), cache_.size()));
  }
}

std::size_t CachedFileReader::readAt(std::int64_t offset, void* buffer, std::size_t n) const {
  const std::int64_t cacheEnd = cacheStart_ + static_cast<std::int64_t>(cache_.size());
  // Only a range that lies wholly inside the cache is served from memory; any other range is read
  // from the file.
  if (offset >= cacheStart_ && offset + static_cast<std::int64_t>(n) <= cacheEnd) {
    if (n > 0) std::memcpy(buffer, cache_.data() + (offset - cacheStart_), n);
    return n;
  }
  return file_.readAt(offset, buffer, n);
}

bool CachedFileReader::bytesEqual(std::int64_t offset, const char* expected, std::size_t n) const {
  if (offset < 0) return false;
  // Up to 64 bytes are compared on the stack; a longer compare uses a heap buffer.
  char small[64];
  std::vector<char> large(n > sizeof small ? n : 0);
  char* got = n > sizeof small ? large.data() : small;
  // A short read counts as a mismatch.
  return readAt(offset, got, n) == n && std::memcmp(got, expected, n) == 0;
}

}  // namespace virelo
