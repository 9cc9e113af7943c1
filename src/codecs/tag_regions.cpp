// SPDX-License-Identifier: GPL-3.0-or-later
#include "codecs/tag_regions.h"

#include "codecs/appended_tags.h"
#include "codecs/tag_sizes.h"
#include "platform/file.h"

namespace virelo {

TagRegions FindTagRegions(const File& file) {
  TagRegions regions;
  regions.fileSize = file.size();
  regions.prefixSize = GetPrependedTagSize(file, regions.fileSize);
  regions.suffixStart = FindAppendedTags(file, regions.fileSize, regions.prefixSize).start;
  // Raises suffixStart when the trailing tags seem to begin inside the declared ID3v2 tag, so
  // audioSize() never goes below zero.
  if (regions.suffixStart < regions.prefixSize) regions.suffixStart = regions.prefixSize;
  return regions;
}

std::string ReadRegionBytes(const File& file, std::int64_t from, std::int64_t length) {
  // Sized before the read; a length of 0 gives an empty string and no read is made.
  std::string bytes(static_cast<std::size_t>(length), '\0');
  if (length > 0) file.readExactAt(from, bytes.data(), bytes.size());
  return bytes;
}

}  // namespace virelo
