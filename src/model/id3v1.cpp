#include "model/id3v1.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "model/genres.h"
#include "model/latin1.h"
#include "platform/file_error.h"
#include "platform/file_system.h"

namespace virelo {
namespace {

using TagBytes = std::array<unsigned char, kId3v1TagSize>;

// Where each part sits inside the 128 bytes.
struct Area {
  std::size_t offset;
  std::size_t width;
};
constexpr Area kTitle{3, 30};
constexpr Area kArtist{33, 30};
constexpr Area kAlbum{63, 30};
constexpr Area kYear{93, 4};
constexpr Area kComment{97, 28};
constexpr std::size_t kMarker = 125;  // zero in ID3v1.1: the next byte is a track number
constexpr std::size_t kTrack = 126;
constexpr std::size_t kGenre = 127;
// The comment as an ID3v1.0 tag sees it, running over the marker byte.
constexpr Area kCommentAndMarker{97, 29};

bool StartsWithTag(const unsigned char* bytes) {
  return bytes[0] == 'T' && bytes[1] == 'A' && bytes[2] == 'G';
}

bool IsTrailingSpace(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Length of the bytes without their trailing white space.
std::size_t TrimmedLength(const unsigned char* bytes, std::size_t length) {
  while (length > 0 && IsTrailingSpace(bytes[length - 1])) --length;
  return length;
}

// The text of a field as shown: zero bytes read as spaces, trailing white space removed.
std::string ReadText(const TagBytes& tag, Area area) {
  std::string latin1(reinterpret_cast<const char*>(tag.data() + area.offset), area.width);
  std::replace(latin1.begin(), latin1.end(), '\0', ' ');
  const auto* bytes = reinterpret_cast<const unsigned char*>(latin1.data());
  latin1.resize(TrimmedLength(bytes, latin1.size()));
  return Latin1ToUtf8(latin1);
}

// Reads the last 128 bytes with one read; a file shorter than that raises badSeek.
std::int64_t ReadTail(const File& file, TagBytes& tag) {
  const std::int64_t start = file.fromEnd(kId3v1TagSize);
  file.readExactAt(start, tag.data(), tag.size());
  return start;
}

// Opens a file for a change of its tag, making it writable first.
File OpenForChange(const std::string& path) {
  MakeWritable(path);
  return File(path, File::Mode::readWrite);
}

// The position of the tag of a file that must have one. The field writers write at fixed
// distances from the end, so on a file without a tag they would overwrite audio data:
// such a file raises instead.
std::int64_t RequireTag(const File& file) {
  const std::int64_t start = file.fromEnd(kId3v1TagSize);
  unsigned char id[3];
  file.readExactAt(start, id, sizeof id);
  if (!StartsWithTag(id)) throw FileError(FileCause::generic, 0, file.path());
  return start;
}

// Replaces one text field: its first `field.width` bytes are the text, the rest of the
// `written` bytes from the field's start are zero.
int WriteTextField(const std::string& path, const std::string& utf8Text, Area field,
                   std::size_t written) {
  if (!HasMp3Extension(path)) return 1;
  File file = OpenForChange(path);
  const std::int64_t start = RequireTag(file);
  // Converted first, so that the width counts the bytes on disk; ISO-8859-1 has one byte
  // per character, so the cut never splits one.
  const std::string latin1 = Utf8ToLatin1(utf8Text);
  std::string bytes(written, '\0');
  latin1.copy(bytes.data(), field.width);
  file.writeAt(start + static_cast<std::int64_t>(field.offset), bytes.data(), bytes.size());
  return 1;
}

int WriteTextField(const std::string& path, const std::string& utf8Text, Area field) {
  return WriteTextField(path, utf8Text, field, field.width);
}

// Zeroes the padding of one area. Its text is what comes before the first zero byte, less
// trailing white space; every byte after the text becomes zero. Returns the text's length.
std::size_t CleanArea(TagBytes& tag, Area area) {
  unsigned char* bytes = tag.data() + area.offset;
  const auto* firstZero = std::find(bytes, bytes + area.width, 0);
  const std::size_t length = TrimmedLength(bytes, static_cast<std::size_t>(firstZero - bytes));
  std::fill(bytes + length, bytes + area.width, 0);
  return length;
}

}  // namespace

structID3v11& dozada3ziv::ReadID3v1(const std::string& path, structID3v11& record) {
  if (!HasMp3Extension(path)) {
    SetDefaultID3v1(record);
    return record;
  }
  const File file(path, File::Mode::read);
  return ReadID3v1(file, record);
}

structID3v11& dozada3ziv::ReadID3v1(const File& file, structID3v11& record) {
  if (!HasMp3Extension(file.path())) {
    SetDefaultID3v1(record);
    return record;
  }
  TagBytes tag;
  ReadTail(file, tag);
  if (!StartsWithTag(tag.data())) {
    SetDefaultID3v1(record);
    return record;
  }
  record.szTitle = ReadText(tag, kTitle);
  record.szArtist = ReadText(tag, kArtist);
  record.szAlbum = ReadText(tag, kAlbum);
  record.szYear = ReadText(tag, kYear);
  record.szComment = ReadText(tag, kComment);
  // The track byte is read even when the marker byte is not zero (an ID3v1.0 comment).
  record.szTrack = std::to_string(tag[kTrack]);
  record.szGenre = ::virelo::GenreName(tag[kGenre]);
  record.bNoTag = 0;
  return record;
}

void dozada3ziv::SetDefaultID3v1(structID3v11& record) {
  record.szTitle.clear();
  record.szArtist.clear();
  record.szAlbum.clear();
  record.szYear.clear();
  record.szComment.clear();
  record.szTrack.assign(1, '0');  // assign(const char*) trips a false -Wrestrict in GCC 12
  record.szGenre = ::virelo::GenreName(kOtherGenre);
  record.bNoTag = 1;
}

int dozada3ziv::AddEmptyTag(const std::string& path) {
  if (!HasMp3Extension(path)) return 1;
  File file = OpenForChange(path);
  // Positioning before the start of a short file raises here, before anything is written.
  const std::int64_t start = file.fromEnd(kId3v1TagSize);
  unsigned char id[3];
  file.readExactAt(start, id, sizeof id);
  if (StartsWithTag(id)) return 1;

  TagBytes tag{};
  std::memcpy(tag.data(), "TAG", 3);
  tag[kGenre] = kOtherGenre;
  const std::int64_t end = start + kId3v1TagSize;
  try {
    file.writeAt(end, tag.data(), tag.size());
  } catch (const FileError&) {
    // A partly appended tag (full disk) would stay behind the audio as garbage.
    try {
      file.truncate(end);
    } catch (const FileError&) {
      // The write's error is the one to report.
    }
    throw;
  }
  return 1;
}

void dozada3ziv::CleanTag(const std::string& path) {
  if (!HasMp3Extension(path)) return;
  File file = OpenForChange(path);
  TagBytes tag;
  const std::int64_t start = ReadTail(file, tag);
  if (!StartsWithTag(tag.data())) return;

  const TagBytes before = tag;
  for (const Area area : {kTitle, kArtist, kAlbum, kYear}) CleanArea(tag, area);
  // A comment that fills the marker byte too (ID3v1.0) keeps its last character there
  // unless the marker is cleared explicitly.
  if (CleanArea(tag, kCommentAndMarker) == kCommentAndMarker.width) tag[kMarker] = 0;
  if (tag == before) return;
  // Texts and marker in one write; track and genre are not touched.
  file.writeAt(start + static_cast<std::int64_t>(kTitle.offset), tag.data() + kTitle.offset,
               kTrack - kTitle.offset);
}

int dozada3ziv::RemoveTag(const std::string& path) {
  if (!HasMp3Extension(path)) return 1;
  File file = OpenForChange(path);
  const std::int64_t start = file.fromEnd(kId3v1TagSize);
  unsigned char id[3];
  file.readExactAt(start, id, sizeof id);
  if (StartsWithTag(id)) file.truncate(start);
  return 1;
}

int dozada3ziv::WriteTitle(const std::string& path, const std::string& utf8Text) {
  return WriteTextField(path, utf8Text, kTitle);
}

int dozada3ziv::WriteArtist(const std::string& path, const std::string& utf8Text) {
  return WriteTextField(path, utf8Text, kArtist);
}

int dozada3ziv::WriteAlbum(const std::string& path, const std::string& utf8Text) {
  return WriteTextField(path, utf8Text, kAlbum);
}

int dozada3ziv::WriteYear(const std::string& path, const std::string& utf8Text) {
  return WriteTextField(path, utf8Text, kYear);
}

int dozada3ziv::WriteComment(const std::string& path, const std::string& utf8Text) {
  // The marker byte after the comment is written as zero too, so that the last byte of a
  // 30-byte ID3v1.0 comment does not stay behind as a track number.
  return WriteTextField(path, utf8Text, kComment, kCommentAndMarker.width);
}

int dozada3ziv::WriteTrack(const std::string& path, int track) {
  if (!HasMp3Extension(path)) return 1;
  if (track < 0 || track > 255) track = 0;
  File file = OpenForChange(path);
  const std::int64_t start = RequireTag(file);
  // The zero marker byte makes the track byte count as a track.
  const unsigned char bytes[2] = {0, static_cast<unsigned char>(track)};
  file.writeAt(start + static_cast<std::int64_t>(kMarker), bytes, sizeof bytes);
  return 1;
}

int dozada3ziv::WriteGenre(const std::string& path, int genre) {
  if (genre == -1) return 0;
  if (!HasMp3Extension(path)) return 1;
  File file = OpenForChange(path);
  const std::int64_t start = RequireTag(file);
  const auto byte = static_cast<unsigned char>(genre & 0xFF);
  file.writeAt(start + static_cast<std::int64_t>(kGenre), &byte, 1);
  return 1;
}

int dozada3ziv::GenreFromName(const std::string& name) { return ::virelo::GenreFromName(name); }

std::string dozada3ziv::GenreName(int genre) { return ::virelo::GenreName(genre); }

int dozada3ziv::FillGenreBox(const std::function<bool(const std::string&)>& add) {
  for (const char* const* name = GenreTable(); *name != nullptr; ++name) {
    if (!add(*name)) return 0;
  }
  return 1;
}

int dozada3ziv::MakeWritable(const std::string& path) {
  ::virelo::MakeWritable(path);
  return 1;
}

}  // namespace virelo
