// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <taglib/id3v2frame.h>
#include <taglib/id3v2tag.h>
#include <taglib/tbytevector.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "codecs/id3v2_frame_split.h"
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

// The first ten bytes of an open file (fewer when it is shorter): where a tag header stands.
// The header alone: a File keeps its first block in memory, so the tag is then read at its
// exact size without another system call or a larger copy.
TagLib::ByteVector ReadTagHeader(const File& file, std::int64_t fileSize);

// One frame of the stored tag: its bytes as stored, and the frame TagLib parsed from them
// (owned by the tag; null when TagLib cannot parse it, or for a frame without data).
struct KeptFrame {
  TagLib::ByteVector bytes;
  TagLib::ID3v2::Frame* parsed = nullptr;
};

// A file's ID3v2 tag: the frames TagLib parsed, for reading and changing fields, and every
// frame as it was stored, so that a write can copy the frames it does not change.
struct StoredID3v2Tag {
  ID3v2Location location;
  std::unique_ptr<TagLib::ID3v2::Tag> tag;  // null when the file has no supported tag
  // The frames in the tag's order; a frame without data (which holds nothing, and which
  // some readers take for the start of the padding) is not among them. Empty for an
  // ID3v2.2 tag, whose frames have no ID3v2.3 form as stored and are all written anew.
  std::vector<KeptFrame> kept;
  // The tag's bytes as read: all of them, or those up to where its padding begins when
  // that padding was not read (it is taken to be zeros). Empty for a read of a list row.
  TagLib::ByteVector bytes;
  // Why the tag cannot be written back without losing part of it; empty when it can.
  std::string doubt;

  // Drops the kept frames whose parsed frame is no longer in the tag; call after every
  // removal of frames, before any new frame is made. Returns where the first dropped frame
  // stood in `kept` (its size when none was dropped).
  std::size_t ForgetRemovedFrames();
  // Makes `frame`, a new frame of the tag, stand at `place` in the tag's order (one that
  // ForgetRemovedFrames returned) instead of after the kept frames.
  void PlaceFrame(TagLib::ID3v2::Frame* frame, std::size_t place);
};

// Which frames a read parses. A list row needs a handful of frames; a tag that is to be
// changed and written needs all of them, and their stored bytes.
enum class FrameChoice {
  everyFrame,
  // Only the frames a list row is read from, and no stored bytes (`kept` stays empty): for
  // reading only, never to be written back.
  recordFrames,
};

// A tag read from the file and split into its frames.
struct ReadTag {
  // The tag's bytes from its first one up to where its padding begins, or all of them:
  // a large padding is never read, only a tag whose frames cannot be found without it.
  TagLib::ByteVector bytes;
  SplitTag split;
};

// Reads the tag `location` found (a supported one), in growing pieces, until its frames
// are all read; the bytes `head` holds are not read again.
ReadTag ReadAndSplitTag(const File& file, const TagLib::ByteVector& head, ID3v2Location location);

// Parses the frames of a tag that was split already; `location` must be supported.
StoredID3v2Tag ParseSplitTag(ID3v2Location location, const SplitTag& split, FrameChoice choice);

// Reads and parses the tag at the start of an open file. `head` holds the file's first
// bytes (as many as the caller read, at least ten when the file has them); what the tag
// needs beyond them is read from the file.
StoredID3v2Tag ReadStoredTag(const File& file, std::int64_t fileSize, const TagLib::ByteVector& head,
                             FrameChoice choice = FrameChoice::everyFrame);

// The same, reading the head itself.
StoredID3v2Tag ReadStoredTag(const File& file, std::int64_t fileSize);

}  // namespace virelo
