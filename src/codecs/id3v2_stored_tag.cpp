// SPDX-License-Identifier: GPL-3.0-or-later
#include "codecs/id3v2_stored_tag.h"

#include <taglib/id3v2header.h>

#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <utility>

#include "codecs/id3v2_frame_factory.h"
#include "codecs/id3v2_frame_split.h"

namespace virelo {

namespace {

const unsigned kHeaderSize = 10;

// The ID3v2.3 and ID3v2.4 frames a list row is read from: title, the artist frames, album,
// year, comment, track, genre, lyrics and picture.
bool IsRecordFrame(const char* id) {
  static const char* const kRecordFrames[] = {"TIT2", "TPE1", "TPE2", "TPE3", "TCOM", "TALB", "TYER",
                                              "TDRC", "COMM", "TRCK", "TCON", "USLT", "APIC"};
  for (const char* wanted : kRecordFrames) {
    if (std::memcmp(id, wanted, 4) == 0) return true;
  }
  return false;
}

// Whether a frame is parsed for the chosen use. Frames of ID3v2.2 tags, and ID3v2.2 names
// padded to four bytes, get ID3v2.3 names only when parsed, so they always are.
bool ShouldParse(const StoredFrame& frame, FrameChoice choice) {
  if (frame.empty()) return false;
  if (choice == FrameChoice::everyFrame || frame.headerSize != kHeaderSize) return true;
  if (frame.bytes[3] == '\0') return true;
  return IsRecordFrame(frame.bytes.data());
}

// The first piece of a tag read: most tags are whole in it.
const unsigned kFirstRead = 64 * 1024;
// Each further piece makes what is read this many times larger.
const unsigned kReadGrowth = 4;

}  // namespace

StoredID3v2Tag ParseSplitTag(ID3v2Location location, const SplitTag& split, FrameChoice choice) {
  StoredID3v2Tag stored;
  stored.location = location;
  stored.doubt = split.doubt;
  stored.tag = std::make_unique<TagLib::ID3v2::Tag>();
  const TagLib::ID3v2::Header tagHeader(split.header);
  const bool keepAsStored = split.version >= 3;
  for (const StoredFrame& frame : split.frames) {
    TagLib::ID3v2::Frame* parsed =
        ShouldParse(frame, choice) ? StoredFrameFactory::instance()->createFrame(frame.parseBytes, &tagHeader) : nullptr;
    if (parsed) {
      StoredFrameFactory::RestoreGenreName(parsed);
      stored.tag->addFrame(parsed);
    }
    if (choice == FrameChoice::recordFrames || frame.empty()) continue;
    // Frames of an ID3v2.2 tag that TagLib cannot parse have no ID3v2.3 form and are lost
    // with the conversion; every other frame is kept.
    if (keepAsStored || parsed) stored.kept.push_back({keepAsStored ? frame.bytes : TagLib::ByteVector(), parsed});
  }
  return stored;
}

std::size_t StoredID3v2Tag::ForgetRemovedFrames() {
  if (!tag) return kept.size();
  const TagLib::ID3v2::FrameList& frames = tag->frameList();
  const std::unordered_set<const TagLib::ID3v2::Frame*> present(frames.begin(), frames.end());
  const auto removed = [&](const KeptFrame& frame) { return frame.parsed && !present.count(frame.parsed); };
  const auto first = std::find_if(kept.begin(), kept.end(), removed);
  const auto place = static_cast<std::size_t>(first - kept.begin());
  kept.erase(std::remove_if(first, kept.end(), removed), kept.end());
  return place;
}

void StoredID3v2Tag::PlaceFrame(TagLib::ID3v2::Frame* frame, std::size_t place) {
  // A frame in `kept` without stored bytes is rendered anew where it stands.
  if (place < kept.size()) kept.insert(kept.begin() + static_cast<std::ptrdiff_t>(place), KeptFrame{{}, frame});
  else kept.push_back({{}, frame});
}

ID3v2Location LocateID3v2Tag(const TagLib::ByteVector& head, std::int64_t fileSize) {
  if (head.size() < kHeaderSize) return {};
  const auto byte = [&head](unsigned i) { return static_cast<unsigned char>(head[i]); };
  // "ID3", a version and revision below 0xFF, and a size of four 7-bit bytes.
  if (byte(0) != 'I' || byte(1) != 'D' || byte(2) != '3' || byte(3) == 0xFF || byte(4) == 0xFF) return {};
  if ((byte(6) | byte(7) | byte(8) | byte(9)) & 0x80) return {};
  const std::int64_t body = (std::int64_t{byte(6)} << 21) | (byte(7) << 14) | (byte(8) << 7) | byte(9);
  const bool footer = byte(3) >= 4 && (byte(5) & 0x10) != 0;
  ID3v2Location location;
  location.found = true;
  location.version = byte(3);
  location.size = std::min<std::int64_t>(kHeaderSize + body + (footer ? kHeaderSize : 0), fileSize);
  return location;
}

StoredID3v2Tag ReadStoredTag(const File& file, std::int64_t fileSize, const TagLib::ByteVector& head,
                             FrameChoice choice) {
  const ID3v2Location location = LocateID3v2Tag(head, fileSize);
  if (!location.supported()) {
    StoredID3v2Tag stored;
    stored.location = location;
    return stored;
  }
  ReadTag read = ReadAndSplitTag(file, head, location);
  StoredID3v2Tag stored = ParseSplitTag(location, read.split, choice);
  if (choice == FrameChoice::everyFrame) stored.bytes = std::move(read.bytes);
  return stored;
}

ReadTag ReadAndSplitTag(const File& file, const TagLib::ByteVector& head, ID3v2Location location) {
  const auto size = static_cast<unsigned>(location.size);
  ReadTag read;
  read.bytes = head.mid(0, std::min(size, head.size()));
  unsigned wanted = std::min(size, std::max(kFirstRead, read.bytes.size()));
  for (;;) {
    if (wanted > read.bytes.size()) {
      const unsigned had = read.bytes.size();
      read.bytes.resize(wanted, '\0');
      file.readExactAt(had, read.bytes.data() + had, wanted - had);
    }
    read.split = SplitID3v2Tag(read.bytes, read.bytes.size() < size);
    if (!read.split.incomplete) break;
    wanted = static_cast<unsigned>(std::min<std::uint64_t>(size, std::uint64_t{wanted} * kReadGrowth));
  }
  // Only the frames' bytes are kept; the zeros read behind them are the padding.
  if (read.split.paddingStart > 0) read.bytes.resize(static_cast<unsigned>(read.split.paddingStart));
  return read;
}

TagLib::ByteVector ReadTagHeader(const File& file, std::int64_t fileSize) {
  TagLib::ByteVector head(static_cast<unsigned>(std::min<std::int64_t>(fileSize, kHeaderSize)), '\0');
  head.resize(static_cast<unsigned>(file.readAt(0, head.data(), head.size())));
  return head;
}

StoredID3v2Tag ReadStoredTag(const File& file, std::int64_t fileSize) {
  return ReadStoredTag(file, fileSize, ReadTagHeader(file, fileSize));
}

}  // namespace virelo
