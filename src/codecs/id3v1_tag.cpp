// SPDX-License-Identifier: GPL-3.0-or-later
#include "codecs/id3v1_tag.h"

#include <algorithm>
#include <cstring>

#include "codecs/code_page.h"
#include "codecs/genres.h"
#include "codecs/tag_sizes.h"
#include "platform/file_error.h"
#include "platform/file_identity.h"
#include "platform/file_system.h"
#include "platform/sync_group.h"

namespace virelo {
namespace {

using Bytes = ID3v1Tag::Bytes;
constexpr std::int64_t kTagSize = std::tuple_size_v<Bytes>;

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

bool StartsWithTag(const Bytes& bytes) { return bytes[0] == 'T' && bytes[1] == 'A' && bytes[2] == 'G'; }

bool IsTrailingSpace(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Length of the bytes without their trailing white space.
std::size_t TrimmedLength(const unsigned char* bytes, std::size_t length) {
  while (length > 0 && IsTrailingSpace(bytes[length - 1])) --length;
  return length;
}

// The text of a field as shown: zero bytes read as spaces, trailing white space removed.
std::string ReadText(const Bytes& tag, Area area) {
  std::string latin1(reinterpret_cast<const char*>(tag.data() + area.offset), area.width);
  std::replace(latin1.begin(), latin1.end(), '\0', ' ');
  const auto* bytes = reinterpret_cast<const unsigned char*>(latin1.data());
  latin1.resize(TrimmedLength(bytes, latin1.size()));
  return ID3v1CodePage().Decode(latin1);
}

// An ID3v1.1 tag has a zero marker byte; any other byte there is the last but one
// character of an ID3v1.0 comment, and the byte after it its last character.
bool IsId3v10(const Bytes& tag) { return tag[kMarker] != 0; }

// The comment area of the tag's own version.
Area CommentAreaOf(const Bytes& tag) { return IsId3v10(tag) ? kId3v10Comment : kComment; }

void SetText(Bytes& tag, Area field, const std::string& utf8Text) {
  // Converted first, so that the width counts the bytes on disk; the cut ends before a
  // multi-byte character that would not fit whole.
  const std::string encoded = ID3v1CodePage().Encode(utf8Text, field.width).bytes;
  unsigned char* bytes = tag.data() + field.offset;
  std::fill(bytes, bytes + field.width, 0);
  std::memcpy(bytes, encoded.data(), encoded.size());
}

// Zeroes the padding of one area. Its text is what comes before the first zero byte, less
// trailing white space; every byte after the text becomes zero.
void CleanArea(Bytes& tag, Area area) {
  unsigned char* bytes = tag.data() + area.offset;
  const auto* firstZero = std::find(bytes, bytes + area.width, 0);
  const std::size_t length = TrimmedLength(bytes, static_cast<std::size_t>(firstZero - bytes));
  std::fill(bytes + length, bytes + area.width, 0);
}

Bytes EmptyTag() {
  Bytes tag{};
  std::memcpy(tag.data(), "TAG", 3);
  tag[kGenre] = kOtherGenre;
  return tag;
}

// The size an ID3v2 tag at the start would declare once `tag` is appended at `end`: in a
// file shorter than a tag header, the appended bytes complete the header.
std::int64_t DeclaredSizeAfterAppend(const File& file, std::int64_t end, const Bytes& tag) {
  if (end >= 10) return DeclaredPrependedTagSize(file);
  std::uint8_t header[10] = {};
  const auto kept = static_cast<std::size_t>(end);
  file.readExactAt(0, header, kept);
  std::copy(tag.begin(), tag.begin() + static_cast<std::ptrdiff_t>(10 - kept), header + kept);
  return DeclaredTagSize(header);
}

// Appends the whole tag; a partly appended tag (full disk) would stay behind the audio as
// garbage, so it is cut off again.
void Append(File& file, std::int64_t end, const Bytes& tag) {
  try {
    file.writeAt(end, tag.data(), tag.size());
  } catch (const FileError&) {
    try {
      file.truncate(end);
    } catch (const FileError&) {
      // The write's error is the one to report.
    }
    throw;
  }
}

}  // namespace

std::string ID3v1Rendering(const std::string& utf8Text, std::size_t width) {
  // Written into and read back from a field of a scratch tag, by the same code as a tag's.
  const Area field{kTitle.offset, std::min(width, kTitle.width)};
  Bytes scratch{};
  SetText(scratch, field, utf8Text);
  return ReadText(scratch, field);
}

std::string ID3v1UnheldCharacters(const std::string& utf8Text) { return ID3v1CodePage().Encode(utf8Text).unheld; }

ID3v1Tag ID3v1Tag::ReadFrom(const File& file) {
  ID3v1Tag tag;
  const std::int64_t size = file.size();
  tag.start_ = size;
  tag.bytes_ = EmptyTag();
  // In a file that holds little more than an ID3v2 tag, "TAG" in the last 128 bytes may lie
  // inside that tag: it is then part of the ID3v2 tag, and writing or removing it as an
  // ID3v1 tag would garble the ID3v2 tag. An ID3v2 tag that claims more than the file
  // holds is cut short; its last 128 bytes are read as other readers read them.
  const std::int64_t id3v2End = DeclaredPrependedTagSize(file);
  const bool insideID3v2 = id3v2End <= size && size - kTagSize < id3v2End;
  if (size >= kTagSize && !insideID3v2) {
    Bytes read{};
    file.readExactAt(size - kTagSize, read.data(), read.size());
    if (StartsWithTag(read)) {
      tag.bytes_ = read;
      tag.start_ = size - kTagSize;
      tag.onDisk_ = true;
    }
  }
  tag.stored_ = tag.bytes_;
  return tag;
}

void ID3v1Tag::AddEmpty() {
  if (!onDisk_) added_ = true;
}

void ID3v1Tag::SetTitle(const std::string& utf8Text) { SetField(kTitle.offset, kTitle.width, utf8Text); }
void ID3v1Tag::SetArtist(const std::string& utf8Text) { SetField(kArtist.offset, kArtist.width, utf8Text); }
void ID3v1Tag::SetAlbum(const std::string& utf8Text) { SetField(kAlbum.offset, kAlbum.width, utf8Text); }
void ID3v1Tag::SetYear(const std::string& utf8Text) { SetField(kYear.offset, kYear.width, utf8Text); }

void ID3v1Tag::SetField(std::size_t offset, std::size_t width, const std::string& utf8Text) {
  touched_ = true;
  SetText(bytes_, Area{offset, width}, utf8Text);
}

void ID3v1Tag::SetComment(const std::string& utf8Text) {
  // An ID3v1.0 tag stays one: its comment keeps its 30 bytes. A shorter text leaves the
  // marker and track bytes zero, which reads the same as an ID3v1.1 tag without a track.
  const Area comment = CommentAreaOf(bytes_);
  SetField(comment.offset, comment.width, utf8Text);
}

void ID3v1Tag::SetTrack(int track) {
  if (track < 0 || track > 255) track = 0;
  touched_ = true;
  // The zero marker byte makes the track byte count as a track: an ID3v1.0 tag becomes an
  // ID3v1.1 tag, and its comment loses its last two characters.
  bytes_[kMarker] = 0;
  bytes_[kTrack] = static_cast<unsigned char>(track);
}

void ID3v1Tag::SetGenre(int genre) {
  if (genre == -1) return;
  touched_ = true;
  bytes_[kGenre] = static_cast<unsigned char>(genre & 0xFF);
}

void ID3v1Tag::Clean() {
  // The comment is cleaned in the tag's own version: an ID3v1.0 comment keeps all its 30
  // characters, an ID3v1.1 tag its track byte. The genre stays.
  const Area comment = CommentAreaOf(bytes_);
  for (const Area area : {kTitle, kArtist, kAlbum, kYear, comment}) CleanArea(bytes_, area);
}

ID3v1Values ID3v1Tag::Values() const {
  ID3v1Values values;
  if (!present()) {
    values.track.assign(1, '0');  // assign(const char*) trips a false -Wrestrict in GCC 12
    values.genre = GenreName(kOtherGenre);
    values.noTag = 1;
    return values;
  }
  values.title = ReadText(bytes_, kTitle);
  values.artist = ReadText(bytes_, kArtist);
  values.album = ReadText(bytes_, kAlbum);
  values.year = ReadText(bytes_, kYear);
  values.comment = ReadText(bytes_, CommentAreaOf(bytes_));
  // An ID3v1.0 tag has no track, as a file without a tag has none.
  values.track = std::to_string(IsId3v10(bytes_) ? 0 : bytes_[kTrack]);
  values.genre = GenreName(bytes_[kGenre]);
  return values;
}

void ID3v1Tag::WriteTo(File& file) {
  if (!onDisk_ && !added_) {
    if (touched_) throw FileError(FileCause::generic, 0, file.path());
    return;
  }
  if (onDisk_ && !Changes()) return;
  // The tag sits at a distance from the end: a file another program wrote or renamed over
  // the name since the read would get it in the wrong place, or lose it.
  EnsurePathStillNamesFile(file.path(), file);
  if (!onDisk_) {
    // Readers would take a tag added behind an ID3v2 tag that claims more bytes than the
    // file holds for part of that tag.
    if (DeclaredSizeAfterAppend(file, start_, bytes_) > start_)
      throw FileError(FileCause::invalidFile, 0, file.path(),
                      "its ID3v2 tag claims more bytes than the file holds, and an ID3v1 tag added behind it "
                      "would become part of it");
    Append(file, start_, bytes_);
  } else if (Changes()) {
    std::size_t first = 0;
    while (bytes_[first] == stored_[first]) ++first;
    std::size_t last = bytes_.size();
    while (bytes_[last - 1] == stored_[last - 1]) --last;
    file.writeAt(start_ + static_cast<std::int64_t>(first), bytes_.data() + first, last - first);
  }
  SyncWrites(file);
  // Renamed over during the write: the change went to a file without a name.
  EnsurePathStillNamesFile(file.path(), file);
  stored_ = bytes_;
  onDisk_ = true;
  added_ = false;
}

ID3v1TagEdit::ID3v1TagEdit(const std::string& path) {
  if (!HasMp3Extension(path)) return;
  MakeWritable(path);
  ownFile_ = File::openLocked(path, File::Mode::readWrite);
  file_ = &ownFile_;
  tag_ = ID3v1Tag::ReadFrom(ownFile_);
}

ID3v1TagEdit::ID3v1TagEdit(File& file) {
  const std::string path = file.path();
  if (!HasMp3Extension(path)) return;
  if (file.isOpen()) {
    MakeWritable(file);
    if (!file.isWritable()) file.reopenForWriting();
  } else {
    MakeWritable(path);
    file = File::openLocked(path, File::Mode::readWrite);
  }
  file_ = &file;
  tag_ = ID3v1Tag::ReadFrom(file);
}

void ID3v1TagEdit::Update() {
  if (file_ != nullptr) tag_.WriteTo(*file_);
}

}  // namespace virelo

