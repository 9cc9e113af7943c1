// SPDX-License-Identifier: GPL-3.0-or-later
#include "codecs/id3v2_frame_split.h"

#include "codecs/id3v2_utf16_marks.h"

#include <taglib/id3v2synchdata.h>

#include <algorithm>
#include <cstdint>

namespace virelo {

namespace {

const unsigned kTagHeaderSize = 10;
// Tag header flags.
const unsigned char kUnsynchronised = 0x80;
const unsigned char kExtendedHeader = 0x40;  // in an ID3v2.2 tag: the whole tag is compressed
const unsigned char kFooter = 0x10;          // ID3v2.4
// The ID3v2.4 frame flag that says the frame's data are unsynchronised.
const unsigned char kFrameUnsynchronised = 0x02;

// Bytes are read through the vector's data pointer: TagLib's operator[] is a library call
// per byte, and a tag's padding alone has hundreds of them.
unsigned char At(const TagLib::ByteVector& bytes, unsigned i) { return static_cast<unsigned char>(bytes.data()[i]); }

std::uint32_t BigEndian(const TagLib::ByteVector& bytes, unsigned at, unsigned length) {
  std::uint32_t value = 0;
  for (unsigned i = 0; i < length; ++i) value = (value << 8) | At(bytes, at + i);
  return value;
}

std::uint32_t Synchsafe(const TagLib::ByteVector& bytes, unsigned at) {
  std::uint32_t value = 0;
  for (unsigned i = 0; i < 4; ++i) value = (value << 7) | (At(bytes, at + i) & 0x7F);
  return value;
}

bool AllZero(const TagLib::ByteVector& bytes, unsigned from, unsigned to) {
  const char* data = bytes.data();
  return std::all_of(data + from, data + to, [](char c) { return c == '\0'; });
}

bool IsNameChar(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Frame names are upper-case letters and digits. Some taggers stored ID3v2.2 names in
// ID3v2.3 tags, padded with a zero byte; TagLib reads those, so they count as frames.
bool IsFrameName(const TagLib::ByteVector& body, unsigned at, int version) {
  const unsigned length = version == 2 ? 3 : 4;
  for (unsigned i = 0; i < length; ++i) {
    const unsigned char c = At(body, at + i);
    if (IsNameChar(c)) continue;
    if (version == 3 && i == 3 && c == 0 && IsNameChar(At(body, at))) continue;
    return false;
  }
  return true;
}

std::string Doubt(const std::string& what) {
  return "The ID3v2 tag " + what + "; it is not written, so that nothing in it is lost";
}

// The walk over the frames of one tag body.
class FrameWalk {
 public:
  FrameWalk(const TagLib::ByteVector& body, int version, bool allUnsynchronised, bool cut)
      : body_(body), version_(version), allUnsynchronised_(allUnsynchronised), cut_(cut),
        headerSize_(version == 2 ? 6 : 10) {}

  // Splits the frames from `start` on into `tag`; sets its doubt where they stop adding up.
  // With `cut_`, the body given is only the start of the tag's body: where a decision
  // needs bytes behind it, the split is incomplete instead.
  void Run(unsigned start, SplitTag& tag) {
    // Room for the frames of nearly every tag: a TagLib byte vector is copied, not moved,
    // when the list grows.
    tag.frames.reserve(32);
    unsigned at = start;
    while (at < body_.size()) {
      if (At(body_, at) == 0) {
        if (!AllZero(body_, at, body_.size())) tag.doubt = Doubt("is followed by data that belong to no frame");
        tag.paddingStart = kTagHeaderSize + at;
        return;
      }
      if (body_.size() - at < headerSize_) {
        if (cut_) tag.incomplete = true;
        else tag.doubt = Doubt("is followed by data that belong to no frame");
        return;
      }
      if (!IsFrameName(body_, at, version_)) {
        tag.doubt = Doubt("has an unreadable frame");
        return;
      }
      std::uint32_t size = 0;
      const SizeRead read = FrameSize(at, size);
      if (read != SizeRead::fits) {
        if (read == SizeRead::beyond) tag.incomplete = true;
        else tag.doubt = Doubt("has a frame that runs past the end of the tag");
        return;
      }
      AddFrame(at, size, tag.frames);
      at += headerSize_ + size;
    }
    if (cut_) tag.incomplete = true;
  }

 private:
  enum class SizeRead { fits, tooLarge, beyond };

  // Whether `end` lies inside the body given; when the body is cut, also whether the frame
  // header that may begin there does.
  bool Within(std::uint64_t end) const { return !cut_ || end + headerSize_ <= body_.size(); }

  // A frame that does not fit in the body given may still fit in the bytes not read yet.
  SizeRead Fits(std::uint64_t end) const {
    if (end <= body_.size()) return SizeRead::fits;
    return cut_ ? SizeRead::beyond : SizeRead::tooLarge;
  }

  // Whether a frame may end at `end`: at the end of the body, in padding, or where the
  // next frame's name begins.
  bool FitsBefore(std::uint64_t end) const {
    if (end > body_.size()) return false;
    if (end == body_.size() || At(body_, static_cast<unsigned>(end)) == 0) return true;
    return body_.size() - end >= headerSize_ && IsFrameName(body_, static_cast<unsigned>(end), version_);
  }

  // The data size of the frame at `at`. ID3v2.4 sizes are synchsafe, but some taggers
  // wrote plain 32-bit sizes: a size with a high bit set, or one that only fits when read
  // plain, is read plain (as TagLib and other readers do).
  SizeRead FrameSize(unsigned at, std::uint32_t& size) const {
    const unsigned sizeAt = at + (version_ == 2 ? 3 : 4);
    const std::uint64_t dataStart = std::uint64_t{at} + headerSize_;
    if (version_ != 4) {
      size = BigEndian(body_, sizeAt, version_ == 2 ? 3 : 4);
      return Fits(dataStart + size);
    }
    const std::uint32_t plain = BigEndian(body_, sizeAt, 4);
    const bool synchsafe = (plain & 0x80808080u) == 0;
    if (synchsafe) {
      const std::uint64_t end = dataStart + Synchsafe(body_, sizeAt);
      // What follows the frame decides; a cut body must hold it.
      if (!Within(end)) return SizeRead::beyond;
      if (FitsBefore(end)) {
        size = Synchsafe(body_, sizeAt);
        return SizeRead::fits;
      }
    }
    size = plain;
    return Fits(dataStart + size);
  }

  void AddFrame(unsigned at, std::uint32_t size, std::vector<StoredFrame>& frames) const {
    // The frame shares the tag's bytes; a byte is only written (which copies the frame)
    // where it changes, as it seldom does.
    TagLib::ByteVector bytes = body_.mid(at, headerSize_ + size);
    // A whole ID3v2.4 tag marked unsynchronised stands for frames that each are; the mark
    // moves to the frame, where it stays true once the frame sits in a tag without it.
    const unsigned char flags = At(bytes, 9);
    if (allUnsynchronised_ && size > 0 && (flags & kFrameUnsynchronised) == 0) {
      bytes[9] = static_cast<char>(flags | kFrameUnsynchronised);
    }
    if (version_ == 4 && Synchsafe(bytes, 4) != size) {
      for (unsigned i = 0; i < 4; ++i) bytes[4 + i] = static_cast<char>((size >> (7 * (3 - i))) & 0x7F);
    }
    frames.emplace_back(bytes, WithByteOrderMarks(bytes, version_), headerSize_);
  }

  const TagLib::ByteVector& body_;
  int version_;
  bool allUnsynchronised_;
  bool cut_;
  unsigned headerSize_;
};

// The number of bytes of the extended header at the start of `body`; false when it does
// not add up. An ID3v2.3 extended header gives its size without its own four size bytes
// (6, or 10 with a CRC); an ID3v2.4 one gives it as a synchsafe number that counts them.
bool ExtendedHeaderSize(const TagLib::ByteVector& body, int version, unsigned& size) {
  if (body.size() < 4) return false;
  if (version == 3) {
    const std::uint32_t declared = BigEndian(body, 0, 4);
    if (declared != 6 && declared != 10) return false;
    size = 4 + declared;
  } else {
    if ((BigEndian(body, 0, 4) & 0x80808080u) != 0) return false;
    size = Synchsafe(body, 0);
    if (size < 6) return false;
  }
  return size <= body.size();
}

}  // namespace

SplitTag SplitID3v2Tag(const TagLib::ByteVector& bytes, bool prefix) {
  SplitTag tag;
  if (bytes.size() < kTagHeaderSize) {
    if (prefix) tag.incomplete = true;
    else tag.doubt = Doubt("is cut short by the end of the file");
    return tag;
  }
  tag.header = bytes.mid(0, kTagHeaderSize);
  tag.version = At(bytes, 3);
  const unsigned char flags = At(bytes, 5);
  const std::uint64_t bodySize = Synchsafe(bytes, 6);
  TagLib::ByteVector body = bytes.mid(kTagHeaderSize, static_cast<unsigned>(bodySize));
  const bool cut = kTagHeaderSize + bodySize > bytes.size();
  if (cut && !prefix) tag.doubt = Doubt("size reaches past the end of the file");
  if (tag.version == 2 && (flags & kExtendedHeader)) {
    tag.doubt = Doubt("is compressed");
    return tag;
  }
  const bool allUnsynchronised = (flags & kUnsynchronised) != 0;
  // The frames of a tag unsynchronised as a whole stand at other places once it is undone,
  // and a footer stands behind the padding: such tags are split whole.
  const bool footer = tag.version == 4 && (flags & kFooter);
  if (cut && prefix && ((tag.version <= 3 && allUnsynchronised) || footer)) {
    tag.incomplete = true;
    return tag;
  }
  // The unsynchronisation of a whole ID3v2.2 or ID3v2.3 tag covers the extended header and
  // every frame; it is undone before the tag is split.
  if (tag.version <= 3 && allUnsynchronised) body = TagLib::ID3v2::SynchData::decode(body);
  unsigned start = 0;
  if (tag.version >= 3 && (flags & kExtendedHeader) && !ExtendedHeaderSize(body, tag.version, start)) {
    if (cut && prefix) tag.incomplete = true;
    else if (tag.doubt.empty()) tag.doubt = Doubt("has an unreadable extended header");
    return tag;
  }
  const std::string sizeDoubt = tag.doubt;
  tag.doubt.clear();
  FrameWalk(body, tag.version, tag.version == 4 && allUnsynchronised, cut && prefix).Run(start, tag);
  // A size past the end of the file is the first thing to tell.
  if (!sizeDoubt.empty()) tag.doubt = sizeDoubt;
  // Places in a tag undone from unsynchronisation are no places in the file, and a footer
  // stands behind the padding: the whole of such a tag is its frames' part.
  if ((tag.version <= 3 && allUnsynchronised) || footer) tag.paddingStart = 0;
  return tag;
}

}  // namespace virelo
