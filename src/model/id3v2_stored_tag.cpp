/*
 * Finds an ID3v2 tag from the ten header bytes at the start of a file and has TagLib parse it with
 * StoredFrameFactory. LocateID3v2Tag works out where the tag ends, and ParseTag builds the result.
 * ReadStoredTag streams the tag from the open file, starting from the head the caller already
 * read. ReadStoredTagCopy instead reads exactly the tag's bytes into memory first. Either way the
 * stream is kept in the result alongside the tag parsed from it.
 */
#include "model/id3v2_stored_tag.h"

#include <taglib/tbytevectorstream.h>

#include <algorithm>
#include <utility>

#include "model/id3v2_frame_factory.h"

namespace virelo {

namespace {

const unsigned kHeaderSize = 10;

StoredID3v2Tag ParseTag(ID3v2Location location, std::unique_ptr<TagLib::IOStream> stream) {
  StoredID3v2Tag stored;
  stored.location = location;
  stored.stream = std::move(stream);
  // An absent or unsupported tag returns here with a null tag; the stream is still kept, and
  // nothing is parsed.
  if (!location.supported()) return stored;
  // The struct declares stream, source, tag in that order, so the tag is destroyed first and never
  // outlives what it reads from.
  stored.source = std::make_unique<TagLibStreamFile>(stored.stream.get());
  stored.tag = std::make_unique<TagLib::ID3v2::Tag>(stored.source.get(), 0, StoredFrameFactory::instance());
  StoredFrameFactory::RestoreGenreFrames(*stored.tag);
  return stored;
}

}  // namespace

ID3v2Location LocateID3v2Tag(const TagLib::ByteVector& head, std::int64_t fileSize) {
  if (head.size() < kHeaderSize) return {};
  const auto byte = [&head](unsigned i) { return static_cast<unsigned char>(head[i]); };
  // "ID3", a version and revision below 0xFF, and a size of four 7-bit bytes.
  if (byte(0) != 'I' || byte(1) != 'D' || byte(2) != '3' || byte(3) == 0xFF || byte(4) == 0xFF) return {};
  if ((byte(6) | byte(7) | byte(8) | byte(9)) & 0x80) return {};
  // The size bytes hold seven bits each: for example 00 00 02 01 gives (2 << 7) | 1 = 257 body
  // bytes. A footer, which only version 4 flags with bit 0x10 of byte 5, adds ten more.
  const std::int64_t body = (std::int64_t{byte(6)} << 21) | (byte(7) << 14) | (byte(8) << 7) | byte(9);
  const bool footer = byte(3) >= 4 && (byte(5) & 0x10) != 0;
  ID3v2Location location;
  location.found = true;
  location.version = byte(3);
  // Clamped so that a truncated file never makes a read ask past its end.
  location.size = std::min<std::int64_t>(kHeaderSize + body + (footer ? kHeaderSize : 0), fileSize);
  return location;
}

StoredID3v2Tag ReadStoredTag(const File& file, std::int64_t fileSize, const TagLib::ByteVector& head) {
  const ID3v2Location location = LocateID3v2Tag(head, fileSize);
  auto stream = std::make_unique<TagLibFileStream>(file, location.size, head);
  auto* fileStream = stream.get();
  StoredID3v2Tag stored = ParseTag(location, std::move(stream));
  // Called after ParseTag, so that it covers every read TagLib made through the stream.
  fileStream->RethrowReadError();
  return stored;
}

StoredID3v2Tag ReadStoredTagCopy(const File& file, std::int64_t fileSize) {
  TagLib::ByteVector head(static_cast<unsigned>(std::min<std::int64_t>(fileSize, kHeaderSize)), '\0');
  head.resize(static_cast<unsigned>(file.readAt(0, head.data(), head.size())));
  const ID3v2Location location = LocateID3v2Tag(head, fileSize);
  if (!location.supported()) return ParseTag(location, nullptr);
  TagLib::ByteVector bytes(static_cast<unsigned>(location.size), '\0');
  // The size was clamped to fileSize, so this asks for no bytes beyond the file.
  file.readExactAt(0, bytes.data(), bytes.size());
  return ParseTag(location, std::make_unique<TagLib::ByteVectorStream>(bytes));
}

}  // namespace virelo
