// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <taglib/tbytevector.h>

#include <cstdint>
#include <string>
#include <vector>

namespace virelo {

// One frame of an ID3v2 tag exactly as it is stored: its header (name, size, flags) and
// its data, still compressed, encrypted or unsynchronised as the frame's own flags say.
// Only the unsynchronisation of a whole ID3v2.2 or ID3v2.3 tag is undone, as it belongs
// to the tag and not to the frame.
struct StoredFrame {
  // Built whole in the tag's list: a TagLib byte vector costs an allocation for each one
  // made empty and each copy.
  StoredFrame(const TagLib::ByteVector& stored, const TagLib::ByteVector& parsed, unsigned header)
      : bytes(stored), parseBytes(parsed), headerSize(header) {}

  // The frame as it is written back when it does not change: its data byte for byte, its
  // header as stored, except that an ID3v2.4 size some tagger wrote as a plain 32-bit
  // number is written synchsafe, as the standard's readers expect it.
  TagLib::ByteVector bytes;
  // The same frame as TagLib is to read it: a UTF-16 text without a byte-order mark gets
  // the mark of the byte order its bytes show (little-endian unless the text's zero bytes
  // stand first), as other readers decode it. Equal to `bytes` for nearly every frame.
  TagLib::ByteVector parseBytes;
  unsigned headerSize = 10;  // 6 in an ID3v2.2 tag
  // A frame that declares no data: kept as it is, never parsed.
  bool empty() const { return bytes.size() <= headerSize; }
};

// An ID3v2 tag taken apart into its frames.
struct SplitTag {
  int version = 0;                  // 2, 3 or 4
  TagLib::ByteVector header;        // the ten bytes of the tag header, as stored
  std::vector<StoredFrame> frames;  // in the order of the tag
  // Empty when every byte of the tag is accounted for: headers, frames, zero padding and
  // footer. Otherwise why the tag cannot be taken apart with certainty; the frames before
  // the doubtful place are still listed, but the tag must not be written back, as that
  // would drop what could not be read.
  std::string doubt;
  // Only for a split of the tag's first bytes (`prefix`): the frames run on behind them,
  // so more of the tag must be read before it can be split.
  bool incomplete = false;
  // Where the padding begins, counted from the tag's first byte, when the frames end in
  // padding; 0 when they reach the end of the tag (or of the bytes split), and for a tag
  // unsynchronised as a whole or with a footer, which are read and written whole.
  std::int64_t paddingStart = 0;
};

// Splits the tag at the start of `bytes`, which hold the whole tag as the ten header bytes
// give its size, or fewer when the file ends earlier (a doubt then). The tag's version
// must be 2, 3 or 4.
//
// With `prefix`, `bytes` are only the tag's first bytes, so that a tag with a large
// padding is split without reading it: the split stops where the padding begins and takes
// the padding behind the bytes given as zeros. Where the bytes end before the frames do
// (or the tag is unsynchronised as a whole), it is `incomplete`.
SplitTag SplitID3v2Tag(const TagLib::ByteVector& bytes, bool prefix = false);

}  // namespace virelo
