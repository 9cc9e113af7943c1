// SPDX-License-Identifier: GPL-3.0-or-later
#include "codecs/id3v2.h"

#include "codecs/appended_tags.h"
#include "codecs/cached_file_reader.h"
#include "codecs/id3v2_failure.h"
#include "codecs/id3v2_frame_map.h"
#include "codecs/id3v2_row_values.h"
#include "codecs/id3v2_stored_tag.h"
#include "codecs/lyrics3.h"
#include "platform/file_error.h"

namespace virelo {

namespace {

// True only when a Lyrics3 tag sits among the tags behind the audio and holds lyrics; audioStart
// is where the audio begins, just past any ID3v2 tag at the front.
bool HasLyrics3Lyrics(const File& file, std::int64_t fileSize, std::int64_t audioStart) {
  const AppendedTags tags = FindAppendedTags(file, fileSize, audioStart);
  return tags.lyrics3 && tags.lyrics3->hasLyrics;
}

// Reads the tag of an open file; `countLyrics3` makes lyrics in a Lyrics3 tag count too.
ID3v2Values ReadValues(const File& file, bool countLyrics3) {
  // The size is read once and passed to every step, so all of them measure from the same end of
  // file.
  const std::int64_t fileSize = file.size();
  const TagLib::ByteVector head = ReadTagHeader(file, fileSize);
  const ID3v2Location location = LocateID3v2Tag(head, fileSize);
  // A tag of an unsupported version reads as no tag at all, with all three flags 1, instead of
  // raising.
  ID3v2Values values =
      location.supported() ? ReadRowValues(location, ReadAndSplitTag(file, head, location).split) : NoID3v2Tag();
  // A Lyrics3 tag can only turn noLyrics from 1 to 0, never back; a refresh read passes false, so
  // the ID3v2 tag alone decides.
  if (countLyrics3 && values.noLyrics && HasLyrics3Lyrics(file, fileSize, location.size))
    values.noLyrics = 0;
  return values;
}

// Opens a file for a read that treats a missing file as one without tags; false then.
bool OpenForRead(const std::string& path, File& file) {
  try {
    file = File(path, File::Mode::read);
    return true;
  } catch (const FileError& e) {
    // Any other cause, such as a file that may not be read, still raises.
    if (e.cause() == FileCause::fileNotFound) return false;
    throw;
  }
}

ID3v2Values ReadValuesByPath(const std::string& path, bool countLyrics3) {
  // Any exception other than FileError, FileRefused, ID3v2Error or std::bad_alloc leaves as an
  // ID3v2Error naming the path.
  return GuardID3v2Work(path, [&] {
    File file;
    if (!OpenForRead(path, file)) return NoID3v2Tag();
    return ReadValues(file, countLyrics3);
  });
}

}  // namespace

ID3v2Values NoID3v2Tag() {
  // The texts stay default-constructed, so empty.
  ID3v2Values values;
  values.noLyrics = 1;
  values.noPicture = 1;
  values.noTag = 1;
  return values;
}

ID3v2Values ReadID3v2(const std::string& path) { return ReadValuesByPath(path, true); }

ID3v2Values ReadID3v2(const File& file) {
  return GuardID3v2Work(file.path(), [&] { return ReadValues(file, true); });
}

ID3v2Values ReadID3v2ForRefresh(const std::string& path) { return ReadValuesByPath(path, false); }

ID3v2Values ReadID3v2ForRefresh(const File& file) {
  return GuardID3v2Work(file.path(), [&] { return ReadValues(file, false); });
}

std::string ReadID3v2Lyrics(const std::string& path) {
  return GuardID3v2Work(path, [&]() -> std::string {
    File file;
    if (!OpenForRead(path, file)) return {};
    const std::int64_t fileSize = file.size();
    // The lyrics frame is one of the frames a row shows: no other frame needs parsing.
    const StoredID3v2Tag stored =
        ReadStoredTag(file, fileSize, ReadTagHeader(file, fileSize), FrameChoice::recordFrames);
    // A file without a readable tag gives an empty text, as a missing file does.
    return stored.tag ? ReadMappedField(*stored.tag, ID3v2Field::Lyrics) : std::string();
  });
}

std::int64_t GetAppendedTagSize(const std::string& path) {
  return GuardID3v2Work(path, [&] {
    // Unlike the reads above, a missing file raises FileError here instead of reading as tagless.
    const File file(path, File::Mode::read);
    const std::int64_t fileSize = file.size();
    const TagLib::ByteVector head = ReadTagHeader(file, fileSize);
    const std::int64_t audioStart = LocateID3v2Tag(head, fileSize).size;
    // For example, a 10000-byte file whose only appended tag is a 128-byte ID3v1 tag gives start
    // 9872 and a result of 128.
    return fileSize - FindAppendedTags(file, fileSize, audioStart).start;
  });
}

}  // namespace virelo
