#include "model/id3v2.h"

#include <algorithm>

#include "model/appended_tags.h"
#include "model/cached_file_reader.h"
#include "model/id3v2_failure.h"
#include "model/id3v2_frame_map.h"
#include "model/id3v2_stored_tag.h"
#include "model/lyrics3.h"
#include "platform/file_error.h"

namespace virelo {

namespace {

// The tag header alone: a file open for reading keeps its first block in memory, so the
// tag is then read at its exact size without another system call or a larger copy.
const std::int64_t kTagHeaderSize = 10;

void FillTexts(const TagLib::ID3v2::Tag& tag, structID3v2x& record) {
  record.szTitle = ReadMappedField(tag, ID3v2Field::Title);
  record.szArtist = ReadMappedField(tag, ID3v2Field::Artist);
  record.szAlbum = ReadMappedField(tag, ID3v2Field::Album);
  record.szYear = ReadMappedField(tag, ID3v2Field::Year);
  record.szComment = ReadMappedField(tag, ID3v2Field::Comment);
  record.szTrack = ReadMappedField(tag, ID3v2Field::Track);
  record.szGenre = ReadMappedField(tag, ID3v2Field::Genre);
}

TagLib::ByteVector ReadHead(const File& file, std::int64_t fileSize) {
  TagLib::ByteVector head(static_cast<unsigned>(std::min(fileSize, kTagHeaderSize)), '\0');
  head.resize(static_cast<unsigned>(file.readAt(0, head.data(), head.size())));
  return head;
}

bool HasLyrics3Lyrics(const File& file, std::int64_t fileSize, std::int64_t audioStart) {
  const AppendedTags tags = FindAppendedTags(file, fileSize, audioStart);
  return tags.lyrics3 && tags.lyrics3->hasLyrics;
}

// Reads the tag of an open file; `countLyrics3` makes lyrics in a Lyrics3 tag count too.
void ReadRecord(const File& file, structID3v2x& record, bool countLyrics3) {
  const std::int64_t fileSize = file.size();
  const StoredID3v2Tag stored =
      ReadStoredTag(file, fileSize, ReadHead(file, fileSize), FrameChoice::recordFrames);
  SetNoID3v2Tag(record);
  if (stored.tag) {
    FillTexts(*stored.tag, record);
    record.bNoTag = 0;
    record.bNoLyrics = HasLyricsFrame(*stored.tag) ? 0 : 1;
    record.bNoPicture = HasPictureFrame(*stored.tag) ? 0 : 1;
  }
  if (countLyrics3 && record.bNoLyrics && HasLyrics3Lyrics(file, fileSize, stored.location.size))
    record.bNoLyrics = 0;
}

// Opens a file for a read that treats a missing file as one without tags; false then.
bool OpenForRead(const std::string& path, File& file) {
  try {
    file = File(path, File::Mode::read);
    return true;
  } catch (const FileError& e) {
    if (e.cause() == FileCause::fileNotFound) return false;
    throw;
  }
}

void ReadRecordByPath(const std::string& path, structID3v2x& record, bool countLyrics3) {
  GuardID3v2Work(path, [&] {
    File file;
    if (!OpenForRead(path, file)) {
      SetNoID3v2Tag(record);
      return;
    }
    ReadRecord(file, record, countLyrics3);
  });
}

}  // namespace

void SetNoID3v2Tag(structID3v2x& record) {
  record.szTitle.clear();
  record.szArtist.clear();
  record.szAlbum.clear();
  record.szYear.clear();
  record.szComment.clear();
  record.szTrack.clear();
  record.szGenre.clear();
  record.bNoLyrics = 1;
  record.bNoPicture = 1;
  record.bNoTag = 1;
}

void ReadID3v2(const std::string& path, structID3v2x& record) { ReadRecordByPath(path, record, true); }

void ReadID3v2(const File& file, structID3v2x& record) {
  GuardID3v2Work(file.path(), [&] { ReadRecord(file, record, true); });
}

void ReadID3v2ForRefresh(const std::string& path, structID3v2x& record) { ReadRecordByPath(path, record, false); }

void ReadID3v2ForRefresh(const File& file, structID3v2x& record) {
  GuardID3v2Work(file.path(), [&] { ReadRecord(file, record, false); });
}

std::string ReadID3v2Lyrics(const std::string& path) {
  return GuardID3v2Work(path, [&]() -> std::string {
    File file;
    if (!OpenForRead(path, file)) return {};
    const std::int64_t fileSize = file.size();
    // The lyrics frame is one of the frames a row shows: no other frame needs parsing.
    const StoredID3v2Tag stored =
        ReadStoredTag(file, fileSize, ReadHead(file, fileSize), FrameChoice::recordFrames);
    return stored.tag ? ReadMappedField(*stored.tag, ID3v2Field::Lyrics) : std::string();
  });
}

std::int64_t GetAppendedTagSize(const std::string& path) {
  return GuardID3v2Work(path, [&] {
    const File file(path, File::Mode::read);
    const std::int64_t fileSize = file.size();
    const TagLib::ByteVector head = ReadHead(file, fileSize);
    const std::int64_t audioStart = LocateID3v2Tag(head, fileSize).size;
    return fileSize - FindAppendedTags(file, fileSize, audioStart).start;
  });
}

}  // namespace virelo
