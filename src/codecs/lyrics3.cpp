// SPDX-License-Identifier: GPL-3.0-or-later
#include "codecs/lyrics3.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "codecs/code_page.h"

namespace virelo {

namespace {

// Both tag versions start with this marker; FindVersion2 checks it at the offset its size field
// points to, while FindVersion1 searches backwards for it.
const char kBegin[] = "LYRICSBEGIN";
const std::int64_t kBeginSize = 11;
const char kEndV1[] = "LYRICSEND";
const char kEndV2[] = "LYRICS200";
const std::int64_t kEndSize = 9;
const std::int64_t kSizeDigits = 6;
const std::int64_t kMaxV1Lyrics = 5100;
const std::int64_t kFieldHeaderSize = 8;  // name and five-digit length

// The value of n decimal digits, or -1 when any byte is not a digit.
std::int64_t ParseDigits(const char* text, std::size_t n) {
  // At most six digits are parsed, so the value stays below 1000000; "000123" gives 123, and
  // "00012a" gives -1.
  std::int64_t value = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// Finds the "LYR" field among the fields of a version 2 tag.
void FindLyricsField(const CachedFileReader& reader, Lyrics3Tag& tag) {
  // The fields lie between "LYRICSBEGIN" and the six size digits. FindVersion2 has checked that
  // size is at least kBeginSize, so this range is never negative.
  const std::int64_t fieldsStart = tag.offset + kBeginSize;
  const std::int64_t fieldsEnd = tag.offset + tag.size - kSizeDigits - kEndSize;
  std::vector<char> fields(static_cast<std::size_t>(fieldsEnd - fieldsStart));
  if (reader.readAt(fieldsStart, fields.data(), fields.size()) != fields.size()) return;
  std::size_t at = 0;
  // Each field takes 8 header bytes plus its length. For example, "LYR00012" followed by 12 bytes
  // moves at forward by 20. Fewer than 8 bytes left ends the search.
  while (fields.size() - at >= kFieldHeaderSize) {
    const char* field = fields.data() + at;
    const bool named = std::all_of(field, field + 3, [](char c) { return c >= 'A' && c <= 'Z'; });
    const std::int64_t length = ParseDigits(field + 3, 5);
    // A bad name or a length running past the fields stops the search, and the tag is returned
    // without lyrics.
    if (!named || length < 0 || static_cast<std::size_t>(length) > fields.size() - at - kFieldHeaderSize) return;
    if (std::memcmp(field, "LYR", 3) == 0) {
      tag.hasLyrics = true;
      tag.lyricsOffset = fieldsStart + static_cast<std::int64_t>(at) + kFieldHeaderSize;
      tag.lyricsSize = length;
      return;
    }
    at += kFieldHeaderSize + static_cast<std::size_t>(length);
  }
}

std::optional<Lyrics3Tag> FindVersion2(const CachedFileReader& reader, std::int64_t end, std::int64_t start) {
  const std::int64_t trailer = kSizeDigits + kEndSize;
  if (end - start < kBeginSize + trailer) return std::nullopt;
  char tail[kSizeDigits + kEndSize];
  if (reader.readAt(end - trailer, tail, sizeof tail) != sizeof tail) return std::nullopt;
  if (std::memcmp(tail + kSizeDigits, kEndV2, kEndSize) != 0) return std::nullopt;
  // The size counts from "LYRICSBEGIN" up to the size digits. With end 10000 and "000100", offset
  // is 10000 - 15 - 100 = 9885, and tag.size is 115. Non-digits give -1, which the check below
  // rejects.
  const std::int64_t size = ParseDigits(tail, kSizeDigits);
  const std::int64_t offset = end - trailer - size;
  if (size < kBeginSize || offset < start || !reader.bytesEqual(offset, kBegin, kBeginSize)) return std::nullopt;
  Lyrics3Tag tag;
  tag.version = 2;
  tag.offset = offset;
  tag.size = end - offset;
  FindLyricsField(reader, tag);
  return tag;
}

std::optional<Lyrics3Tag> FindVersion1(const CachedFileReader& reader, std::int64_t end, std::int64_t start) {
  if (end - start < kBeginSize + kEndSize || !reader.bytesEqual(end - kEndSize, kEndV1, kEndSize)) return std::nullopt;
  const std::int64_t lyricsEnd = end - kEndSize;
  // The search window covers the most lyrics version 1 allows plus its begin marker, but never
  // reaches before start.
  const std::int64_t window = std::min(lyricsEnd - start, kMaxV1Lyrics + kBeginSize);
  std::vector<char> bytes(static_cast<std::size_t>(window));
  if (reader.readAt(lyricsEnd - window, bytes.data(), bytes.size()) != bytes.size()) return std::nullopt;
  // The nearest "LYRICSBEGIN" before the end marker starts the tag.
  const std::string_view text(bytes.data(), bytes.size());
  // rfind takes the last match in the window, which is the marker nearest the end marker.
  const std::size_t at = text.rfind(std::string_view(kBegin, kBeginSize));
  if (at == std::string_view::npos) return std::nullopt;
  Lyrics3Tag tag;
  tag.version = 1;
  tag.offset = lyricsEnd - window + static_cast<std::int64_t>(at);
  tag.size = end - tag.offset;
  tag.hasLyrics = true;
  tag.lyricsOffset = tag.offset + kBeginSize;
  tag.lyricsSize = lyricsEnd - tag.lyricsOffset;
  return tag;
}

}  // namespace

std::optional<Lyrics3Tag> FindLyrics3Tag(const CachedFileReader& reader, std::int64_t end, std::int64_t start,
                                         bool fileHasId3v1) {
  // Version 2 is tried first; its "LYRICS200" cannot be mistaken for "LYRICSEND".
  if (auto tag = FindVersion2(reader, end, start)) return tag;
  if (!fileHasId3v1) return std::nullopt;
  return FindVersion1(reader, end, start);
}

bool HasLyrics3EndMarker(const CachedFileReader& reader, std::int64_t end, std::int64_t start,
                         bool fileHasId3v1) {
  // Too few bytes to hold either 9-byte end marker.
  if (end - start < kEndSize) return false;
  if (reader.bytesEqual(end - kEndSize, kEndV2, kEndSize)) return true;
  return fileHasId3v1 && reader.bytesEqual(end - kEndSize, kEndV1, kEndSize);
}

std::string ReadLyrics3Lyrics(const CachedFileReader& reader, const Lyrics3Tag& tag) {
  if (!tag.hasLyrics || tag.lyricsSize <= 0) return {};
  std::vector<char> bytes(static_cast<std::size_t>(tag.lyricsSize));
  // The buffer shrinks to the bytes actually read, so a short read yields shorter text instead of
  // trailing zero bytes.
  bytes.resize(reader.readAt(tag.lyricsOffset, bytes.data(), bytes.size()));
  return ID3v1CodePage().Decode(std::string_view(bytes.data(), bytes.size()));
}

}  // namespace virelo
