// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/tag_builder.h"

#include <algorithm>
#include <cstdio>

#include "support/mp3_builder.h"

namespace virelo::test {

namespace {

// Writes `size` as four big-endian bytes of seven bits each, with the top bit of every byte clear,
// so only its low 28 bits are kept. For example, 200 gives 0x00 0x00 0x01 0x48, because 200 >> 7
// is 1 and 200 & 0x7F is 72.
void PutSyncsafe(Bytes& out, std::uint32_t size) {
  out.push_back((size >> 21) & 0x7F);
  out.push_back((size >> 14) & 0x7F);
  out.push_back((size >> 7) & 0x7F);
  out.push_back(size & 0x7F);
}

// Writes the least significant byte first, as APE tag fields are stored. For example, 2000 (0x7D0)
// gives D0 07 00 00.
void PutLittleEndian(Bytes& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back((value >> (8 * i)) & 0xFF);
}

// Prints `value` in decimal, padded with leading zeros to at least `width` digits; a wider value
// is not cut to the width. For example, Digits(42, 5) is "00042".
std::string Digits(std::size_t value, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*zu", width, value);
  return text;
}

}  // namespace

Bytes TextBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes Latin1Text(const std::string& text) { return Concat({{0}, TextBytes(text)}); }

bool Contains(const Bytes& haystack, const Bytes& needle) {
  return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

// The id is copied as given and its length is not checked, so the caller picks three or four
// letters to suit the version.
Bytes Id3v2RawFrame(const std::string& id, const Bytes& content, int version, std::uint16_t flags) {
  Bytes frame(id.begin(), id.end());
  const auto size = static_cast<std::uint32_t>(content.size());
  if (version == 2) {
    // Version 2 has a three-byte big-endian size and no flags, so only the low 24 bits of the size
    // are kept.
    frame.insert(frame.end(), {static_cast<std::uint8_t>(size >> 16), static_cast<std::uint8_t>(size >> 8),
                               static_cast<std::uint8_t>(size)});
  } else {
    // Version 4 uses the seven-bit size; any other version, 3 included, uses a plain four-byte
    // big-endian size.
    if (version == 4) PutSyncsafe(frame, size);
    else frame.insert(frame.end(), {static_cast<std::uint8_t>(size >> 24), static_cast<std::uint8_t>(size >> 16),
                                    static_cast<std::uint8_t>(size >> 8), static_cast<std::uint8_t>(size)});
    // The two flag bytes follow the size, high byte first.
    frame.push_back(flags >> 8);
    frame.push_back(flags & 0xFF);
  }
  frame.insert(frame.end(), content.begin(), content.end());
  return frame;
}

Bytes Id3v2TagOfFrames(const std::vector<Bytes>& frames, int version, int padding, std::uint8_t flags) {
  Bytes body;
  for (const auto& f : frames) body.insert(body.end(), f.begin(), f.end());
  body.resize(body.size() + static_cast<std::size_t>(padding), 0);
  // The version byte is as given, and the revision byte is always 0.
  Bytes tag = {'I', 'D', '3', static_cast<std::uint8_t>(version), 0, flags};
  // The tag size counts the frames and the padding but not this ten-byte header.
  PutSyncsafe(tag, static_cast<std::uint32_t>(body.size()));
  tag.insert(tag.end(), body.begin(), body.end());
  return tag;
}

Bytes Lyrics3v1Tag(const std::string& lyrics) { return TextBytes("LYRICSBEGIN" + lyrics + "LYRICSEND"); }

Bytes Lyrics3v2Tag(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string body = "LYRICSBEGIN";
  // Each field is its name, a five-digit content length, then the content. For example, ("IND",
  // "01") appends "IND0000201".
  for (const auto& [name, content] : fields) body += name + Digits(content.size(), 5) + content;
  // The six-digit size counts from "LYRICSBEGIN" through the last field, leaving out itself and
  // "LYRICS200". With only the field ("IND", "01") it is 11 + 3 + 5 + 2 = 21, so the tag ends
  // "000021LYRICS200".
  return TextBytes(body + Digits(body.size(), 6) + "LYRICS200");
}

Bytes ApeTag(const std::string& key, const std::string& value, bool withHeader) {
  Bytes item;
  // The item is the value length, item flags 0, the key, a NUL, then the value.
  PutLittleEndian(item, static_cast<std::uint32_t>(value.size()));
  PutLittleEndian(item, 0);
  item.insert(item.end(), key.begin(), key.end());
  item.push_back(0);
  item.insert(item.end(), value.begin(), value.end());
  // The size counts the items plus the 32-byte footer but not the header. For example, key "Title"
  // with value "abc" gives 4 + 4 + 5 + 1 + 3 = 17 item bytes and a size of 49.
  const auto size = static_cast<std::uint32_t>(item.size() + 32);
  auto frame = [&](bool isHeader) {
    Bytes f = TextBytes("APETAGEX");
    PutLittleEndian(f, 2000);
    PutLittleEndian(f, size);
    PutLittleEndian(f, 1);
    // Bit 31 marks a tag that has a header, and bit 29 marks the block that is the header. Header
    // and footer both carry the same size and an item count of 1.
    PutLittleEndian(f, (withHeader ? 1u << 31 : 0u) | (isHeader ? 1u << 29 : 0u));
    // Pads to 32 bytes: 24 bytes of fields, then 8 reserved zero bytes.
    f.resize(32, 0);
    return f;
  };
  Bytes tag;
  // The optional header comes before the item; the footer is always written.
  if (withHeader) tag = frame(true);
  tag.insert(tag.end(), item.begin(), item.end());
  const Bytes footer = frame(false);
  tag.insert(tag.end(), footer.begin(), footer.end());
  return tag;
}

}  // namespace virelo::test
