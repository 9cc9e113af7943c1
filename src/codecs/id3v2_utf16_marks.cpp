// SPDX-License-Identifier: GPL-3.0-or-later
#include "codecs/id3v2_utf16_marks.h"

#include <taglib/id3v2synchdata.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace virelo {

namespace {

constexpr char kUtf16WithMark = 1;

unsigned char At(const TagLib::ByteVector& bytes, unsigned i) { return static_cast<unsigned char>(bytes.data()[i]); }

// The first two-byte terminator at `from`, `from + 2`, ... before `end`; `end` when none.
unsigned FindTerminator(const TagLib::ByteVector& data, unsigned from, unsigned end) {
  for (unsigned i = from; i + 2 <= end; i += 2) {
    if (At(data, i) == 0 && At(data, i + 1) == 0) return i;
  }
  return end;
}

bool HasMark(const TagLib::ByteVector& data, unsigned at) {
  return (At(data, at) == 0xFF && At(data, at + 1) == 0xFE) || (At(data, at) == 0xFE && At(data, at + 1) == 0xFF);
}

// The mark for the text in [from, end): big-endian when more zero bytes stand at its even
// places than at its odd ones.
TagLib::ByteVector MarkFor(const TagLib::ByteVector& data, unsigned from, unsigned end) {
  unsigned evenZeros = 0;
  unsigned oddZeros = 0;
  for (unsigned i = from; i < end; ++i) {
    if (At(data, i) == 0) ++((i - from) % 2 == 0 ? evenZeros : oddZeros);
  }
  return evenZeros > oddZeros ? TagLib::ByteVector("\xFE\xFF", 2) : TagLib::ByteVector("\xFF\xFE", 2);
}

// A text in [from, end) that needs a mark: not empty and without one.
bool NeedsMark(const TagLib::ByteVector& data, unsigned from, unsigned end) {
  return end > from && (end - from < 2 || !HasMark(data, from));
}

struct Text {
  unsigned from;
  unsigned end;
};

// The texts of the frame's data (encoding byte first) that need a mark, as TagLib cuts
// the data: a text frame's first value, a comment's description and text.
std::vector<Text> TextsNeedingMarks(const TagLib::ByteVector& data, bool comment) {
  std::vector<Text> texts;
  const auto take = [&](unsigned from, unsigned end) {
    if (NeedsMark(data, from, end)) texts.push_back({from, end});
  };
  if (!comment) {
    // TagLib drops the trailing zeros, keeping the length even, before it splits.
    unsigned length = data.size() - 1;
    while (length > 0 && At(data, length) == 0) --length;
    if (length % 2 != 0) ++length;
    const unsigned end = std::min(1 + length, data.size());
    take(1, FindTerminator(data, 1, end));
    return texts;
  }
  // Encoding, language, the description up to its terminator, the text behind it; without
  // a terminator TagLib reads neither.
  if (data.size() < 4) return texts;
  const unsigned terminator = FindTerminator(data, 4, data.size());
  if (terminator == data.size()) return texts;
  take(4, terminator);
  take(terminator + 2, data.size());
  return texts;
}

void WriteSize(TagLib::ByteVector& frame, int version, std::uint32_t size) {
  if (version == 2) {
    for (unsigned i = 0; i < 3; ++i) frame[3 + i] = static_cast<char>(size >> (8 * (2 - i)));
    return;
  }
  const TagLib::ByteVector field =
      version == 4 ? TagLib::ID3v2::SynchData::fromUInt(size) : TagLib::ByteVector::fromUInt(size);
  for (unsigned i = 0; i < 4; ++i) frame[4 + i] = field[i];
}

}  // namespace

TagLib::ByteVector WithByteOrderMarks(const TagLib::ByteVector& frame, int version) {
  const unsigned headerSize = version == 2 ? 6 : 10;
  if (frame.size() <= headerSize + 1 || At(frame, headerSize) != kUtf16WithMark) return frame;
  if (version != 2 && (At(frame, 8) != 0 || At(frame, 9) != 0)) return frame;
  const char* id = frame.data();
  const bool comment = version == 2 ? (std::memcmp(id, "COM", 3) == 0 || std::memcmp(id, "ULT", 3) == 0)
                                    : (std::memcmp(id, "COMM", 4) == 0 || std::memcmp(id, "USLT", 4) == 0);
  if (!comment && id[0] != 'T') return frame;
  const TagLib::ByteVector data = frame.mid(headerSize);
  const std::vector<Text> texts = TextsNeedingMarks(data, comment);
  if (texts.empty()) return frame;
  TagLib::ByteVector marked = frame.mid(0, headerSize);
  unsigned copied = 0;
  for (const Text& text : texts) {
    marked.append(data.mid(copied, text.from - copied));
    marked.append(MarkFor(data, text.from, text.end));
    copied = text.from;
  }
  marked.append(data.mid(copied));
  WriteSize(marked, version, marked.size() - headerSize);
  return marked;
}

}  // namespace virelo
