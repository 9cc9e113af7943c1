// SPDX-License-Identifier: GPL-3.0-or-later
#include "codecs/id3v2_row_decoder.h"

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "codecs/latin1.h"
#include "codecs/utf8_append.h"

namespace virelo {

namespace {

using Bytes = std::string_view;

// The text encodings of the standard.
constexpr unsigned char kLatin1 = 0;
constexpr unsigned char kUtf16 = 1;  // with a byte-order mark
constexpr unsigned char kUtf16BE = 2;
constexpr unsigned char kUtf8 = 3;
constexpr std::size_t kFrameHeaderSize = 10;
constexpr std::size_t kNotFound = std::string_view::npos;

unsigned char ByteAt(Bytes bytes, std::size_t i) { return static_cast<unsigned char>(bytes[i]); }

// The width of the encoding's terminator (and of its code units).
std::size_t TerminatorWidth(unsigned char encoding) {
  return encoding == kLatin1 || encoding == kUtf8 ? 1 : 2;
}

// The first terminator of `width` zero bytes at `from`, `from + width`, `from + 2 * width`...
std::size_t FindTerminator(Bytes bytes, std::size_t from, std::size_t width) {
  for (std::size_t i = from; i + width <= bytes.size(); i += width) {
    if (ByteAt(bytes, i) == 0 && (width == 1 || ByteAt(bytes, i + 1) == 0)) return i;
  }
  return kNotFound;
}

// The pieces between terminators, as TagLib splits a field: two terminators in a row give
// an empty piece, one at the very end none. With `maxPieces` 2 only the first one splits.
std::vector<Bytes> SplitAtTerminators(Bytes bytes, std::size_t width, std::size_t maxPieces = 0) {
  std::vector<Bytes> pieces;
  std::size_t previous = 0;
  for (std::size_t at = FindTerminator(bytes, 0, width);
       at != kNotFound && (maxPieces == 0 || maxPieces > pieces.size() + 1);
       at = FindTerminator(bytes, at + width, width)) {
    pieces.push_back(bytes.substr(previous, at - previous));
    previous = at + width;
  }
  if (previous < bytes.size()) pieces.push_back(bytes.substr(previous));
  return pieces;
}

// Code points every version of TagLib's Unicode conversion accepts.
bool IsCleanCodePoint(char32_t c) {
  return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF) && c != 0xFFFE && c != 0xFFFF;
}

// TagLib's strings end at their first zero character.
std::string DecodeLatin1(Bytes bytes) { return Latin1ToUtf8(bytes.substr(0, bytes.find('\0'))); }

// The length of the well-formed UTF-8 sequence at `at`, or 0.
std::size_t Utf8SequenceAt(Bytes bytes, std::size_t at) {
  const unsigned char lead = ByteAt(bytes, at);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  char32_t c = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    c = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    c = lead & 0x07;
  } else {
    return 0;
  }
  if (at + length > bytes.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char trail = ByteAt(bytes, at + i);
    if ((trail & 0xC0) != 0x80) return 0;
    c = (c << 6) | (trail & 0x3F);
  }
  const char32_t shortest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
  return c >= shortest && IsCleanCodePoint(c) ? length : 0;
}

// The whole text must be clean (TagLib converts all of it before it cuts at a zero).
std::optional<std::string> DecodeUtf8(Bytes bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = Utf8SequenceAt(bytes, at);
    if (length == 0) return std::nullopt;
    at += length;
  }
  return std::string(bytes.substr(0, bytes.find('\0')));
}

bool HasByteOrderMark(Bytes bytes) {
  return bytes.size() >= 2 && ((ByteAt(bytes, 0) == 0xFF && ByteAt(bytes, 1) == 0xFE) ||
                               (ByteAt(bytes, 0) == 0xFE && ByteAt(bytes, 1) == 0xFF));
}

bool IsBigEndianMark(Bytes bytes) { return ByteAt(bytes, 0) == 0xFE; }

// UTF-16 without a byte-order mark, up to the first zero unit. An odd length or a lone
// surrogate before that zero is left to TagLib.
std::optional<std::string> DecodeUtf16(Bytes bytes, bool bigEndian) {
  if (bytes.size() % 2 != 0) return std::nullopt;
  const auto unitAt = [&](std::size_t i) -> char32_t {
    const unsigned first = ByteAt(bytes, i);
    const unsigned second = ByteAt(bytes, i + 1);
    return bigEndian ? (first << 8) | second : (second << 8) | first;
  };
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    char32_t c = unitAt(i);
    if (c == 0) break;
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 4 > bytes.size()) return std::nullopt;
      const char32_t low = unitAt(i + 2);
      if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
      c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    }
    if (!IsCleanCodePoint(c)) return std::nullopt;
    AppendUtf8(out, c);
  }
  return out;
}

// One string as TagLib's String reads it in `encoding`; UTF-16 (encoding 1) must start
// with its byte-order mark.
std::optional<std::string> DecodeString(Bytes bytes, unsigned char encoding) {
  if (bytes.empty()) return std::string();
  switch (encoding) {
    case kLatin1: return DecodeLatin1(bytes);
    case kUtf8: return DecodeUtf8(bytes);
    case kUtf16BE: return DecodeUtf16(bytes, true);
    default:
      if (!HasByteOrderMark(bytes)) return std::nullopt;
      return DecodeUtf16(bytes.substr(2), IsBigEndianMark(bytes));
  }
}

// A text frame: trailing zeros dropped, the values between terminators decoded, empty
// ones skipped, several values joined by " / ". A UTF-16 value without its own mark takes
// the first value's byte order.
std::optional<std::string> TextFrameText(Bytes data) {
  if (data.size() < 2) return std::string();
  const unsigned char encoding = ByteAt(data, 0);
  if (encoding > kUtf8) return std::nullopt;
  const std::size_t width = TerminatorWidth(encoding);
  std::size_t length = data.size() - 1;
  while (length > 0 && ByteAt(data, length) == 0) --length;
  while (length % width != 0) ++length;
  const std::vector<Bytes> pieces = SplitAtTerminators(data.substr(1, length), width);
  std::string joined;
  bool first = true;
  std::optional<bool> firstBigEndian;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Bytes piece = pieces[i];
    if (piece.empty()) continue;
    std::optional<std::string> value;
    if (encoding == kUtf16 && !HasByteOrderMark(piece)) {
      if (!firstBigEndian) return std::nullopt;
      value = DecodeUtf16(piece, *firstBigEndian);
    } else {
      value = DecodeString(piece, encoding);
      if (encoding == kUtf16 && i == 0) firstBigEndian = IsBigEndianMark(piece);
    }
    if (!value) return std::nullopt;
    if (!first) joined += " / ";
    joined += *value;
    first = false;
  }
  return joined;
}

struct Comment {
  std::string description;
  std::string text;
};

// A comment frame: encoding, language, then the description up to the first terminator
// and the text behind it. Without both parts TagLib keeps both empty.
std::optional<Comment> CommentOf(Bytes data) {
  if (data.size() < 5) return Comment{};
  const unsigned char encoding = ByteAt(data, 0);
  if (encoding > kUtf8) return std::nullopt;
  const std::vector<Bytes> pieces = SplitAtTerminators(data.substr(4), TerminatorWidth(encoding), 2);
  if (pieces.size() != 2) return Comment{};
  std::optional<std::string> description = DecodeString(pieces[0], encoding);
  std::optional<std::string> text = DecodeString(pieces[1], encoding);
  if (!description || !text) return std::nullopt;
  return Comment{std::move(*description), std::move(*text)};
}

// Whether a picture frame holds picture data behind its MIME type, picture type and
// description, each found as TagLib finds them.
std::optional<bool> PictureHasData(Bytes data) {
  if (data.size() < 5) return false;
  const unsigned char encoding = ByteAt(data, 0);
  if (encoding > kUtf8) return std::nullopt;
  std::size_t at = 1;
  if (const std::size_t end = FindTerminator(data, at, 1); end != kNotFound) at = end + 1;
  if (at + 1 >= data.size()) return false;
  ++at;  // the picture type
  const std::size_t width = TerminatorWidth(encoding);
  if (const std::size_t end = FindTerminator(data, at, width); end != kNotFound) at = end + width;
  return at < data.size();
}

// The row's frames as met in the tag: the first of each name, every comment.
struct RowFrames {
  std::array<std::optional<std::string>, 9> texts;  // in the order of kTextFrames
  std::vector<Comment> comments;
  bool lyrics = false;
  bool picture = false;
};

constexpr std::array<const char*, 9> kTextFrames = {"TIT2", "TPE1", "TPE2", "TPE3", "TCOM",
                                                    "TALB", "TYER", "TDRC", "TRCK"};
constexpr const char* kGenreFrame = "TCON";

int TextFrameIndex(Bytes id) {
  for (std::size_t i = 0; i < kTextFrames.size(); ++i) {
    if (id == kTextFrames[i]) return static_cast<int>(i);
  }
  return -1;
}

// Takes in one frame; false when the frame is one TagLib must read.
bool TakeFrame(Bytes frame, int version, RowFrames& row, std::optional<std::string>& genre) {
  const Bytes id = frame.substr(0, 4);
  // ID3v2.2 names padded to four bytes get new names when TagLib parses them, and TagLib
  // renames an ID3v2.4 "TRDC" to "TDRC".
  if (id[3] == '\0' || (version >= 4 && id == "TRDC")) return false;
  const int textIndex = TextFrameIndex(id);
  const bool wanted = textIndex >= 0 || id == kGenreFrame || id == "COMM" || id == "USLT" || id == "APIC";
  if (!wanted) return true;
  // Flags may mean compressed, encrypted or unsynchronised data, or more header bytes.
  if (ByteAt(frame, 8) != 0 || ByteAt(frame, 9) != 0) return false;
  const Bytes data = frame.substr(kFrameHeaderSize);
  if (textIndex >= 0 || id == kGenreFrame) {
    std::optional<std::string>& slot = textIndex >= 0 ? row.texts[static_cast<std::size_t>(textIndex)] : genre;
    if (slot) return true;  // only the first frame of a name is shown
    slot = TextFrameText(data);
    return slot.has_value();
  }
  if (id == "COMM") {
    std::optional<Comment> comment = CommentOf(data);
    if (!comment) return false;
    row.comments.push_back(std::move(*comment));
  } else if (id == "USLT") {
    row.lyrics = true;
  } else if (!row.picture) {
    const std::optional<bool> picture = PictureHasData(data);
    if (!picture) return false;
    row.picture = *picture;
  }
  return true;
}

std::string TextOrEmpty(const std::optional<std::string>& text) { return text ? *text : std::string(); }

// The first of the frames named by the indexes that the tag has, even with an empty text.
std::string FirstPresent(const RowFrames& row, std::initializer_list<int> indexes) {
  for (int i : indexes) {
    if (row.texts[static_cast<std::size_t>(i)]) return *row.texts[static_cast<std::size_t>(i)];
  }
  return {};
}

// The comment a row shows: the first without a description; else the first, unless that
// is described "ID3v1 Comment" and another follows.
std::string ShownComment(const std::vector<Comment>& comments) {
  if (comments.empty()) return {};
  for (const Comment& comment : comments) {
    if (comment.description.empty()) return comment.text;
  }
  if (comments.front().description == "ID3v1 Comment" && comments.size() > 1) return comments[1].text;
  return comments.front().text;
}

}  // namespace

std::optional<ID3v2Values> DecodeRowValues(const SplitTag& tag) {
  if (tag.version != 3 && tag.version != 4) return std::nullopt;
  RowFrames row;
  std::optional<std::string> genre;
  for (const StoredFrame& frame : tag.frames) {
    if (frame.empty()) continue;  // TagLib makes no frame of it
    // The frame as TagLib reads it: UTF-16 without a byte-order mark has one there.
    const Bytes bytes(frame.parseBytes.data(), frame.parseBytes.size());
    if (!TakeFrame(bytes, tag.version, row, genre)) return std::nullopt;
  }
  ID3v2Values values;
  values.title = TextOrEmpty(row.texts[0]);
  values.artist = FirstPresent(row, {1, 2, 3, 4});
  values.album = TextOrEmpty(row.texts[5]);
  values.year = FirstPresent(row, {6, 7});
  values.comment = ShownComment(row.comments);
  values.track = TextOrEmpty(row.texts[8]);
  values.genre = TextOrEmpty(genre);
  values.noLyrics = row.lyrics ? 0 : 1;
  values.noPicture = row.picture ? 0 : 1;
  values.noTag = 0;
  return values;
}

}  // namespace virelo
