#pragma once

#include <taglib/tbytevector.h>

#include <string>
#include <vector>

namespace virelo {

// One frame of an ID3v2 tag exactly as it is stored: its header (name, size, flags) and
// its data, still compressed, encrypted or unsynchronised as the frame's own flags say.
// Only the unsynchronisation of a whole ID3v2.2 or ID3v2.3 tag is undone, as it belongs
// to the tag and not to the frame.
struct StoredFrame {
  TagLib::ByteVector bytes;
  // The same frame with its size field written as TagLib reads it (an ID3v2.4 frame whose
  // size was stored as a plain 32-bit number gets a synchsafe one); equal to `bytes`
  // for nearly every frame.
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
};

// Splits the tag at the start of `bytes`, which hold the whole tag as the ten header bytes
// give its size, or fewer when the file ends earlier (a doubt then). The tag's version
// must be 2, 3 or 4.
SplitTag SplitID3v2Tag(const TagLib::ByteVector& bytes);

}  // namespace virelo
