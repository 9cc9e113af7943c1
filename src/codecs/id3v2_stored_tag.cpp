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

// The tag's frames, parsed one by one with StoredFrameFactory, added to a new tag.
StoredID3v2Tag ParseTag(ID3v2Location location, const TagLib::ByteVector& bytes, FrameChoice choice) {
  if (!location.supported()) {
    StoredID3v2Tag stored;
    stored.location = location;
    return stored;
  }
  return ParseSplitTag(location, SplitID3v2Tag(bytes), choice);
}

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
    if (choice == FrameChoice::recordFrames) continue;
    // Frames of an ID3v2.2 tag that TagLib cannot parse have no ID3v2.3 form and are lost
    // with the conversion; every other frame is kept.
    if (keepAsStored || parsed) stored.kept.push_back({keepAsStored ? frame.bytes : TagLib::ByteVector(), parsed});
  }
  return stored;
}

void StoredID3v2Tag::ForgetRemovedFrames() {
  if (!tag) return;
  const TagLib::ID3v2::FrameList& frames = tag->frameList();
  const std::unordered_set<const TagLib::ID3v2::Frame*> present(frames.begin(), frames.end());
  std::erase_if(kept, [&](const KeptFrame& frame) { return frame.parsed && !present.count(frame.parsed); });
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
  if (!location.supported()) return ParseTag(location, {}, choice);
  return ParseTag(location, ReadTagBytes(file, head, location), choice);
}

TagLib::ByteVector ReadTagBytes(const File& file, const TagLib::ByteVector& head, ID3v2Location location) {
  const auto size = static_cast<unsigned>(location.size);
  if (head.size() >= size) return head.mid(0, size);
  TagLib::ByteVector bytes(size, '\0');
  file.readExactAt(0, bytes.data(), bytes.size());
  return bytes;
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
