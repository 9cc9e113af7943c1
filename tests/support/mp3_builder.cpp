// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/mp3_builder.h"

#include <algorithm>
#include <stdexcept>

namespace virelo::test {

namespace {

// These are MPEG-1 bitrates in kbit/s, one row per layer code minus one, indexed by the header's
// bitrate index. Index 0 (free) and index 15 (invalid) are 0.
const int kBitratesV1[3][16] = {
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},       // Layer III
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},      // Layer II
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0}};  // Layer I
// These are MPEG-2 and MPEG-2.5 bitrates. Row 0 serves Layers II and III, and row 1 serves Layer
// I.
const int kBitratesV2[2][16] = {
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},          // Layers II, III
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0}};    // Layer I
// These are sample rates by version code (0 MPEG-2.5, 1 reserved, 2 MPEG-2, 3 MPEG-1) and sample
// index.
const int kFrequencies[4][3] = {{11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};

int Bitrate(const FrameKind& s) {
  // Version code 3 is MPEG-1, whose table has a row per layer. Otherwise, only layer code 3 (Layer
  // I) has its own row.
  if (s.version == 3) return kBitratesV1[s.layerCode - 1][s.bitrateIndex];
  return kBitratesV2[s.layerCode == 3 ? 1 : 0][s.bitrateIndex];
}

// Latin-1 bytes of a UTF-8 text, or false when a character does not fit.
bool ToLatin1(const std::string& utf8, std::string& out) {
  out.clear();
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size()) {
      out += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
    } else {
      return false;
    }
  }
  return true;
}

// The output is little-endian UTF-16 after the FF FE byte order mark. The lead byte alone decides
// how many continuation bytes follow, so the input must be well-formed UTF-8.
Bytes Utf16WithBom(const std::string& utf8) {
  Bytes out = {0xFF, 0xFE};
  for (size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    std::uint32_t cp;
    int extra;
    if (c < 0x80) { cp = c; extra = 0; }
    else if (c < 0xE0) { cp = c & 0x1F; extra = 1; }
    else if (c < 0xF0) { cp = c & 0x0F; extra = 2; }
    else { cp = c & 0x07; extra = 3; }
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += static_cast<size_t>(extra) + 1;
    auto unit = [&out](std::uint32_t u) { out.push_back(u & 0xFF); out.push_back((u >> 8) & 0xFF); };
    // Code points above the BMP become a surrogate pair. For example, U+1F600 leaves 0xF600, which
    // gives D83D and then DE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      unit(0xD800 + (cp >> 10));
      unit(0xDC00 + (cp & 0x3FF));
    } else {
      unit(cp);
    }
  }
  return out;
}

// A syncsafe size uses 7 bits per byte with the high bit clear, so 200 becomes 00 00 01 48. The
// plain form is a big-endian 32-bit value.
void PutSize(Bytes& out, std::uint32_t size, bool syncsafe) {
  if (syncsafe) {
    out.push_back((size >> 21) & 0x7F); out.push_back((size >> 14) & 0x7F);
    out.push_back((size >> 7) & 0x7F); out.push_back(size & 0x7F);
  } else {
    out.push_back(size >> 24); out.push_back((size >> 16) & 0xFF);
    out.push_back((size >> 8) & 0xFF); out.push_back(size & 0xFF);
  }
}

}  // namespace

Bytes FrameHeader(const FrameKind& s) {
  // The eleven sync bits come first, then the fields in header order. The protection bit is
  // inverted, so `crc` false sets bit 16.
  const std::uint32_t h = 0xFFE00000u | (static_cast<std::uint32_t>(s.version) << 19) |
                          (static_cast<std::uint32_t>(s.layerCode) << 17) | ((s.crc ? 0u : 1u) << 16) |
                          (static_cast<std::uint32_t>(s.bitrateIndex) << 12) |
                          (static_cast<std::uint32_t>(s.sampleIndex) << 10) |
                          (static_cast<std::uint32_t>(s.padding) << 9) | (static_cast<std::uint32_t>(s.mode) << 6) |
                          ((s.copyright ? 1u : 0u) << 3) | ((s.original ? 1u : 0u) << 2) |
                          static_cast<std::uint32_t>(s.emphasis);
  return {static_cast<std::uint8_t>(h >> 24), static_cast<std::uint8_t>(h >> 16),
          static_cast<std::uint8_t>(h >> 8), static_cast<std::uint8_t>(h)};
}

int FrameLength(const FrameKind& s) {
  // Layer I (layer code 3) counts 4-byte slots. For MPEG-1 Layer III at 128 kbit/s and 44100 Hz
  // with no padding, 144 * 128000 / 44100 truncates to 417 bytes.
  const int frequency = kFrequencies[s.version][s.sampleIndex];
  const int bitrate = Bitrate(s) * 1000;
  if (s.layerCode == 3) return (12 * bitrate / frequency + s.padding) * 4;
  // Layer III of MPEG-2 and MPEG-2.5 has half as many samples per frame, hence 72 instead of 144.
  if (s.layerCode == 1 && s.version != 3) return 72 * bitrate / frequency + s.padding;
  return 144 * bitrate / frequency + s.padding;
}

Bytes Frames(int count, const FrameKind& shape) {
  const Bytes header = FrameHeader(shape);
  const auto length = static_cast<size_t>(FrameLength(shape));
  Bytes out;
  out.reserve(length * static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    out.insert(out.end(), header.begin(), header.end());
    // After the header, each frame is zero-filled to its full length.
    out.resize(out.size() + length - header.size(), 0);
  }
  return out;
}

Bytes XingFrames(int count, std::uint32_t xingFrameCount, const FrameKind& shape) {
  Bytes out = Frames(count, shape);
  const bool mono = shape.mode == 3;
  // The Xing tag goes right after the header and the side information. That is 32 bytes for MPEG-1
  // stereo and 17 for mono, or 17 and 9 for the other versions.
  const size_t sideInfo = shape.version == 3 ? (mono ? 17 : 32) : (mono ? 9 : 17);
  const size_t at = 4 + sideInfo;
  // Flags 00 00 00 01 announce only the frame-count field, which follows big-endian.
  const Bytes xing = {'X', 'i', 'n', 'g', 0, 0, 0, 1,
                      static_cast<std::uint8_t>(xingFrameCount >> 24), static_cast<std::uint8_t>(xingFrameCount >> 16),
                      static_cast<std::uint8_t>(xingFrameCount >> 8), static_cast<std::uint8_t>(xingFrameCount)};
  std::copy(xing.begin(), xing.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
  return out;
}

Bytes Id3v1Tag(const Id3v1Fields& s) {
  // Unset bytes stay zero and each text is cut to its width. The 28-byte comment leaves byte 125
  // zero, which is the form that carries a track number at byte 126.
  Bytes tag(128, 0);
  tag[0] = 'T'; tag[1] = 'A'; tag[2] = 'G';
  auto put = [&tag](size_t at, size_t width, const std::string& text) {
    std::copy_n(text.begin(), std::min(width, text.size()), tag.begin() + static_cast<std::ptrdiff_t>(at));
  };
  put(3, 30, s.title);
  put(33, 30, s.artist);
  put(63, 30, s.album);
  put(93, 4, s.year);
  put(97, 28, s.comment);
  // The track and genre keep only their low 8 bits.
  tag[126] = static_cast<std::uint8_t>(s.track);
  tag[127] = static_cast<std::uint8_t>(s.genre);
  return tag;
}

Bytes Id3v1TagWithTitle(const std::string& title) {
  Id3v1Fields fields;
  fields.title = title;
  return Id3v1Tag(fields);
}

Bytes Id3v2Tag(const std::vector<Id3v2Frame>& frames, int version, int padding) {
  if (version != 3 && version != 4) throw std::invalid_argument("ID3v2 version must be 3 or 4");
  Bytes body;
  for (const auto& f : frames) {
    std::string description, text = f.text;
    // For COMM and USLT, the first 0x1F byte separates the description from the text, and the
    // language is always "eng".
    const bool described = f.id == "COMM" || f.id == "USLT";
    if (described) {
      const auto sep = text.find('\x1f');
      if (sep != std::string::npos) { description = text.substr(0, sep); text = text.substr(sep + 1); }
    }
    Bytes content;
    std::string latinText, latinDescription;
    // Latin-1 (encoding 0) is used when both the text and the description fit. Otherwise version 4
    // uses UTF-8 (3) and version 3 uses UTF-16 with BOM (1).
    const bool fitsLatin1 = ToLatin1(text, latinText) && ToLatin1(description, latinDescription);
    auto encodeText = [&](const std::string& t) -> Bytes {
      if (fitsLatin1) { std::string l; ToLatin1(t, l); return Bytes(l.begin(), l.end()); }
      if (version == 4) return Bytes(t.begin(), t.end());
      return Utf16WithBom(t);
    };
    content.push_back(fitsLatin1 ? 0 : (version == 4 ? 3 : 1));
    if (described) {
      content.insert(content.end(), {'e', 'n', 'g'});
      const Bytes d = encodeText(description);
      content.insert(content.end(), d.begin(), d.end());
      content.push_back(0);
      // The description ends with one zero byte, or with two in UTF-16.
      if (!fitsLatin1 && version == 3) content.push_back(0);
    }
    const Bytes t = encodeText(text);
    content.insert(content.end(), t.begin(), t.end());
    body.insert(body.end(), f.id.begin(), f.id.end());
    // The frame size is syncsafe only in version 4. The two zero bytes after it are the frame
    // flags.
    PutSize(body, static_cast<std::uint32_t>(content.size()), version == 4);
    body.push_back(0);
    body.push_back(0);
    body.insert(body.end(), content.begin(), content.end());
  }
  // The padding zeros count toward the tag size.
  body.resize(body.size() + static_cast<size_t>(padding), 0);
  // The header holds the major version, revision 0 and no flags. The syncsafe size that follows
  // excludes these 10 header bytes.
  Bytes tag = {'I', 'D', '3', static_cast<std::uint8_t>(version), 0, 0};
  PutSize(tag, static_cast<std::uint32_t>(body.size()), true);
  tag.insert(tag.end(), body.begin(), body.end());
  return tag;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Bytes AudioLikeBytes(std::size_t n) {
  Bytes b(n);
  // Every byte lies between 0x80 and 0xE0 and the pattern repeats every 97 bytes. No byte is 0xFF,
  // so the data never holds a frame sync.
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(0x80 | (i % 97));
  return b;
}

}  // namespace virelo::test
