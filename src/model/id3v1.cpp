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
// An ID3v1.0 tag has no track: its comment runs over the marker and track bytes.
constexpr Area kId3v10Comment{97, 30};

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

// An ID3v1.1 tag has a zero marker byte; any other byte there is the last but one
// character of an ID3v1.0 comment, and the byte after it its last character.
bool IsId3v10(const TagBytes& tag) { return tag[kMarker] != 0; }

// The comment area of the tag's own version.
Area CommentAreaOf(const TagBytes& tag) { return IsId3v10(tag) ? kId3v10Comment : kComment; }

// Reads the last 128 bytes with one read and returns where they start, or -1 when the file
// has no tag: a file shorter than a tag has none, and is not read.
std::int64_t FindTag(const File& file, TagBytes& tag) {
  const std::int64_t size = file.size();
  if (size < kId3v1TagSize) return -1;
  const std::int64_t start = size - kId3v1TagSize;
  file.readExactAt(start, tag.data(), tag.size());
  return StartsWithTag(tag.data()) ? start : -1;
}

// Opens a file for a change of its tag, making it writable first.
File OpenForChange(const std::string& path) {
  MakeWritable(path);
  return File(path, File::Mode::readWrite);
}

// The position of the tag of a file that must have one. The field writers write at fixed
// distances from the end, so on a file without a tag they would overwrite audio data:
// such a file raises instead.
std::int64_t RequireTag(const File& file, TagBytes& tag) {
  const std::int64_t start = FindTag(file, tag);
  if (start < 0) throw FileError(FileCause::generic, 0, file.path());
  return start;
}

// Writes the text into a field of the tag that starts at `start`: its first `field.width`
// bytes are the text, the rest of the field is zero.
void WriteFieldBytes(File& file, std::int64_t start, const std::string& utf8Text, Area field) {
  // Converted first, so that the width counts the bytes on disk; ISO-8859-1 has one byte
  // per character, so the cut never splits one.
  const std::string latin1 = Utf8ToLatin1(utf8Text);
  std::string bytes(field.width, '\0');
  latin1.copy(bytes.data(), field.width);
  file.writeAt(start + static_cast<std::int64_t>(field.offset), bytes.data(), bytes.size());
}

// Replaces one text field of the file's tag. The area may depend on the tag (the comment
// of an ID3v1.0 tag is wider), so it is chosen once the tag is read.
int WriteTextField(const std::string& path, const std::string& utf8Text,
                   const std::function<Area(const TagBytes&)>& fieldOf) {
  if (!HasMp3Extension(path)) return 1;
  File file = OpenForChange(path);
  TagBytes tag;
  const std::int64_t start = RequireTag(file, tag);
  WriteFieldBytes(file, start, utf8Text, fieldOf(tag));
  return 1;
}

int WriteTextField(const std::string& path, const std::string& utf8Text, Area field) {
  return WriteTextField(path, utf8Text, [field](const TagBytes&) { return field; });
}

// Zeroes the padding of one area. Its text is what comes before the first zero byte, less
// trailing white space; every byte after the text becomes zero.
void CleanArea(TagBytes& tag, Area area) {
  unsigned char* bytes = tag.data() + area.offset;
  const auto* firstZero = std::find(bytes, bytes + area.width, 0);
  const std::size_t length = TrimmedLength(bytes, static_cast<std::size_t>(firstZero - bytes));
  std::fill(bytes + length, bytes + area.width, 0);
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
  TagBytes tag;
  if (!HasMp3Extension(file.path()) || FindTag(file, tag) < 0) {
    SetDefaultID3v1(record);
    return record;
  }
  record.szTitle = ReadText(tag, kTitle);
  record.szArtist = ReadText(tag, kArtist);
  record.szAlbum = ReadText(tag, kAlbum);
  record.szYear = ReadText(tag, kYear);
  record.szComment = ReadText(tag, CommentAreaOf(tag));
  // An ID3v1.0 tag has no track, as a file without a tag has none.
  record.szTrack = std::to_string(IsId3v10(tag) ? 0 : tag[kTrack]);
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
  TagBytes tag;
  if (FindTag(file, tag) >= 0) return 1;

  tag.fill(0);
  std::memcpy(tag.data(), "TAG", 3);
  tag[kGenre] = kOtherGenre;
  // Appended at the end, also to a file shorter than a tag (an ID3v2 tag without audio).
  const std::int64_t end = file.size();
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
  const std::int64_t start = FindTag(file, tag);
  if (start < 0) return;

  const TagBytes before = tag;
  // The comment is cleaned in the tag's own version: an ID3v1.0 comment keeps all its 30
  // characters, an ID3v1.1 tag its track byte.
  const Area comment = CommentAreaOf(tag);
  for (const Area area : {kTitle, kArtist, kAlbum, kYear, comment}) CleanArea(tag, area);
  if (tag == before) return;
  // Texts in one write; the genre is not touched.
  file.writeAt(start + static_cast<std::int64_t>(kTitle.offset), tag.data() + kTitle.offset,
               kGenre - kTitle.offset);
}

int dozada3ziv::RemoveTag(const std::string& path) {
  if (!HasMp3Extension(path)) return 1;
  File file = OpenForChange(path);
  TagBytes tag;
  const std::int64_t start = FindTag(file, tag);
  if (start >= 0) file.truncate(start);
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
  // An ID3v1.0 tag stays one: its comment keeps its 30 bytes. A shorter text leaves the
  // marker and track bytes zero, which reads the same as an ID3v1.1 tag without a track.
  return WriteTextField(path, utf8Text, CommentAreaOf);
}

int dozada3ziv::WriteTrack(const std::string& path, int track) {
  if (!HasMp3Extension(path)) return 1;
  if (track < 0 || track > 255) track = 0;
  File file = OpenForChange(path);
  TagBytes tag;
  const std::int64_t start = RequireTag(file, tag);
  // The zero marker byte makes the track byte count as a track: an ID3v1.0 tag becomes an
  // ID3v1.1 tag, and its comment loses its last two characters.
  const unsigned char bytes[2] = {0, static_cast<unsigned char>(track)};
  file.writeAt(start + static_cast<std::int64_t>(kMarker), bytes, sizeof bytes);
  return 1;
}

int dozada3ziv::WriteGenre(const std::string& path, int genre) {
  if (genre == -1) return 0;
  if (!HasMp3Extension(path)) return 1;
  File file = OpenForChange(path);
  TagBytes tag;
  const std::int64_t start = RequireTag(file, tag);
  const auto byte = static_cast<unsigned char>(genre & 0xFF);
  file.writeAt(start + static_cast<std::int64_t>(kGenre), &byte, 1);
  return 1;
}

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
