// SPDX-License-Identifier: GPL-3.0-or-later
#include "codecs/ape_tag.h"

#include <algorithm>
#include <cstring>

namespace virelo {

namespace {

// A header and a footer share this 32-byte layout.
const std::int64_t kFooterSize = 32;
// The footer sets this bit when a header stands in front of the items.
const std::uint32_t kHasHeader = 1u << 31;
// Set in a header, clear in a footer.
const std::uint32_t kIsHeader = 1u << 29;
const std::int64_t kItemHeaderSize = 8;  // value size and flags
const std::int64_t kMaxKeySize = 255;
// The smallest possible item is 10 bytes: the item header, a one-letter key and its zero byte.
const std::int64_t kSmallestItem = kItemHeaderSize + 2;  // a one-letter key and its zero byte

std::uint32_t LittleEndian32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The fields a header and a footer share.
struct Frame {
  std::uint32_t version = 0;
  std::int64_t size = 0;  // items and footer
  std::uint32_t count = 0;
  std::uint32_t flags = 0;
};

bool ReadFrame(const CachedFileReader& reader, std::int64_t at, Frame& frame) {
  unsigned char bytes[kFooterSize];
  // A short read or a missing "APETAGEX" preamble means there is no frame here.
  if (reader.readAt(at, bytes, sizeof bytes) != sizeof bytes || std::memcmp(bytes, "APETAGEX", 8) != 0) return false;
  frame.version = LittleEndian32(bytes + 8);
  frame.size = LittleEndian32(bytes + 12);
  frame.count = LittleEndian32(bytes + 16);
  frame.flags = LittleEndian32(bytes + 20);
  return true;
}

// Where the item at `at` ends, or -1 when it does not fit before `limit` (a key without
// its zero byte, or a value reaching past the footer).
std::int64_t ItemEnd(const CachedFileReader& reader, std::int64_t at, std::int64_t limit) {
  // Fewer than 10 bytes before the limit cannot hold an item.
  if (limit - at < kSmallestItem) return -1;
  // The buffer holds the item header, the longest allowed key and its zero byte: 8 + 255 + 1 = 264
  // bytes.
  unsigned char head[kItemHeaderSize + kMaxKeySize + 1];
  // Near the limit fewer bytes are read, so the key search never looks past the limit.
  const auto wanted = static_cast<std::size_t>(std::min<std::int64_t>(sizeof head, limit - at));
  if (reader.readAt(at, head, wanted) != wanted) return -1;
  const unsigned char* key = head + kItemHeaderSize;
  // A key longer than 255 bytes has no zero byte inside the window and is rejected.
  const auto* zero = static_cast<const unsigned char*>(std::memchr(key, 0, wanted - kItemHeaderSize));
  // An empty key, where the zero byte comes first, is rejected.
  if (zero == nullptr || zero == key) return -1;
  // Example: at = 100 with the key "Title" gives valueStart = 100 + 8 + 5 + 1 = 114; a value size
  // of 20 ends the item at 134.
  const std::int64_t valueStart = at + kItemHeaderSize + (zero - key) + 1;
  const std::int64_t valueSize = LittleEndian32(head);
  // The 32-bit size is compared as int64, so a huge size is rejected and does not wrap.
  if (valueSize > limit - valueStart) return -1;
  return valueStart + valueSize;
}

bool ItemsFillExactly(const CachedFileReader& reader, std::int64_t from, std::int64_t to, std::uint32_t count) {
  // A count that cannot fit is rejected before any read: 1000 bytes hold at most 100 items.
  if (std::int64_t{count} > (to - from) / kSmallestItem) return false;
  std::int64_t at = from;
  for (std::uint32_t i = 0; i < count; ++i) {
    at = ItemEnd(reader, at, to);
    if (at < 0) return false;
  }
  // The items must end exactly where the footer begins, with no bytes left over.
  return at == to;
}

bool HeaderMatches(const CachedFileReader& reader, std::int64_t at, const Frame& footer) {
  Frame header;
  // A header must carry the header bit and repeat the footer's version, size and count.
  return ReadFrame(reader, at, header) && (header.flags & kIsHeader) != 0 && header.version == footer.version &&
         header.size == footer.size && header.count == footer.count;
}

}  // namespace

ApeTagAtEnd FindApeTag(const CachedFileReader& reader, std::int64_t end, std::int64_t start) {
  ApeTagAtEnd found;
  Frame footer;
  // Without a readable footer the result stays none.
  if (end - start < kFooterSize || !ReadFrame(reader, end - kFooterSize, footer)) return found;
  // Once a footer is found, every failing check below reports damaged.
  found.kind = ApeTagAtEnd::Kind::damaged;
  if (footer.version != 1000 && footer.version != 2000) return found;
  // A footer flagged as a header, or a size smaller than the footer itself, is rejected.
  if ((footer.flags & kIsHeader) != 0 || footer.size < kFooterSize) return found;
  const bool hasHeader = (footer.flags & kHasHeader) != 0;
  // Example: a size of 132 with a header gives a total of 164 bytes.
  const std::int64_t total = footer.size + (hasHeader ? kFooterSize : 0);
  // The whole tag must lie at or after `start`.
  if (total > end - start) return found;
  // The size counts the items and the footer, so the items begin that many bytes before `end`.
  const std::int64_t itemsStart = end - footer.size;
  if (!ItemsFillExactly(reader, itemsStart, end - kFooterSize, footer.count)) return found;
  if (hasHeader && !HeaderMatches(reader, end - total, footer)) return found;
  found.kind = ApeTagAtEnd::Kind::complete;
  found.size = total;
  return found;
}

}  // namespace virelo
