#pragma once

#include <taglib/id3v2tag.h>
#include <taglib/tbytevector.h>
#include <taglib/tiostream.h>

#include <cstdint>
#include <memory>

#include "model/taglib_stream.h"
#include "platform/file.h"

namespace virelo {

// What the ten header bytes at the start of a file say about an ID3v2 tag there.
struct ID3v2Location {
  bool found = false;
  int version = 0;         // major version: 2, 3 and 4 are known
  std::int64_t size = 0;   // header, frames, padding and footer, cut at the end of the file
  bool supported() const { return found && version >= 2 && version <= 4; }
};

// Looks at the first bytes of a file (at least ten, when the file has them).
ID3v2Location LocateID3v2Tag(const TagLib::ByteVector& head, std::int64_t fileSize);

// A file's ID3v2 tag as TagLib parsed it with StoredFrameFactory, together with the stream
// it was parsed from (TagLib's tag keeps a pointer to it).
struct StoredID3v2Tag {
  ID3v2Location location;
  std::unique_ptr<TagLib::IOStream> stream;
  std::unique_ptr<TagLibStreamFile> source;
  std::unique_ptr<TagLib::ID3v2::Tag> tag;  // null when the file has no supported tag
};

// Parses the tag at the start of an open file. `head` holds the file's first bytes (as
// many as the caller read, at least ten when the file has them); the rest of the tag is
// read from the file. The result refers to `file`, which must outlive it.
StoredID3v2Tag ReadStoredTag(const File& file, std::int64_t fileSize, const TagLib::ByteVector& head);

// Reads and parses the tag at the start of an open file into memory; the result does not
// refer to the file.
StoredID3v2Tag ReadStoredTagCopy(const File& file, std::int64_t fileSize);

}  // namespace virelo
