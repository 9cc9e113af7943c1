// SPDX-License-Identifier: GPL-3.0-or-later
#include "codecs/tag_sizes.h"

#include <cstdint>

#include "platform/file_error.h"

namespace virelo {

// A FileError from opening the file or taking its size gives 0, the same result as a file with no
// tag.
std::int64_t GetPrependedTagSize(const std::string& path) {
  try {
    File file(path, File::Mode::read);
    return GetPrependedTagSize(file, file.size());
  } catch (const FileError&) {
    return 0;
  }
}

std::int64_t GetPrependedTagSize(const File& file, std::int64_t fileSize) {
  const std::int64_t size = DeclaredPrependedTagSize(file);
  // Clamps the size to the file; e.g. a declared size of 5000 in a 3000-byte file gives 3000.
  return size < fileSize ? size : fileSize;
}

std::int64_t DeclaredPrependedTagSize(const File& file) {
  std::uint8_t h[10];
  try {
    // A file shorter than ten bytes gives a short read and counts as having no tag.
    if (file.readAt(0, h, sizeof h) != sizeof h) return 0;
  } catch (const FileError&) {
    return 0;
  }
  return DeclaredTagSize(h);
}

std::int64_t DeclaredTagSize(const std::uint8_t (&h)[10]) {
  // "ID3", a major version below 0xFF, and a size of four 7-bit bytes.
  if (h[0] != 'I' || h[1] != 'D' || h[2] != '3' || h[3] == 0xFF || h[4] == 0xFF) return 0;
  if ((h[6] | h[7] | h[8] | h[9]) & 0x80) return 0;
  // Each size byte adds 7 bits; e.g. bytes 00 00 02 01 give (2 << 7) | 1 = 257, so the tag is 267
  // bytes without a footer.
  const std::int64_t body = (std::int64_t{h[6]} << 21) | (h[7] << 14) | (h[8] << 7) | h[9];
  // The footer flag (0x10 of the flags byte) counts only for major version 4 and above, and adds
  // ten bytes.
  const bool footer = h[3] >= 4 && (h[5] & 0x10) != 0;
  return 10 + body + (footer ? 10 : 0);
}

}  // namespace virelo
