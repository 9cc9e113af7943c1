#include "model/appended_tags.h"

#include <cstring>

namespace virelo {

namespace {

const std::int64_t kId3v1Size = 128;
const std::int64_t kApeFooterSize = 32;
const std::uint32_t kApeHasHeader = 1u << 31;
const std::uint32_t kApeIsHeader = 1u << 29;
// More tags than this behind one file only come from damage; stop looking there.
const int kMaxStackedTags = 16;

std::uint32_t LittleEndian32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The size of the APE tag (with its header, if any) that ends exactly at `end`; 0 when
// there is none that lies wholly at or after `start`.
std::int64_t ApeTagSizeEndingAt(const CachedFileReader& reader, std::int64_t end, std::int64_t start) {
  if (end - start < kApeFooterSize) return 0;
  unsigned char footer[kApeFooterSize];
  if (reader.readAt(end - kApeFooterSize, footer, sizeof footer) != sizeof footer) return 0;
  if (std::memcmp(footer, "APETAGEX", 8) != 0) return 0;
  const std::uint32_t flags = LittleEndian32(footer + 20);
  if (flags & kApeIsHeader) return 0;
  // The size counts the items and the footer, not the header.
  const std::int64_t size = LittleEndian32(footer + 12);
  const bool hasHeader = (flags & kApeHasHeader) != 0;
  const std::int64_t total = size + (hasHeader ? kApeFooterSize : 0);
  if (size < kApeFooterSize || total > end - start) return 0;
  if (hasHeader && !reader.bytesEqual(end - total, "APETAGEX", 8)) return 0;
  return total;
}

}  // namespace

AppendedTags FindAppendedTags(const File& file, std::int64_t fileSize, std::int64_t audioStart) {
  const CachedFileReader reader(file, fileSize - kAppendedTagsProbeSize, fileSize);
  return FindAppendedTags(reader, fileSize, audioStart);
}

AppendedTags FindAppendedTags(const CachedFileReader& reader, std::int64_t fileSize, std::int64_t audioStart) {
  AppendedTags tags;
  std::int64_t end = fileSize;
  if (end - audioStart >= kId3v1Size && reader.bytesEqual(end - kId3v1Size, "TAG", 3)) {
    tags.hasId3v1 = true;
    end -= kId3v1Size;
  }
  for (int i = 0; i < kMaxStackedTags; ++i) {
    if (auto lyrics = FindLyrics3Tag(reader, end, audioStart, tags.hasId3v1)) {
      if (!tags.lyrics3) tags.lyrics3 = lyrics;
      end = lyrics->offset;
    } else if (const std::int64_t ape = ApeTagSizeEndingAt(reader, end, audioStart); ape > 0) {
      tags.hasApe = true;
      end -= ape;
    } else {
      break;
    }
  }
  tags.start = end;
  return tags;
}

}  // namespace virelo
