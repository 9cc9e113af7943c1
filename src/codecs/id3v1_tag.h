// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "codecs/id3v1_values.h"
#include "platform/file.h"

namespace virelo {

// The ID3v1.1 tag of one file as a value: the last 128 bytes, read with one read, changed
// in memory by any number of setters, and written back with one write of the bytes that
// changed. Texts are UTF-8 here and in the ID3v1 code page on disk (ISO-8859-1 unless the
// user chose another: codecs/code_page.h), a character it cannot hold written as "?"; the
// field widths (30, 4, 28) count the bytes on disk, and a text written is cut to its width
// (never inside a multi-byte character) and padded with zero bytes.
//
// A tag whose marker byte (tag offset 125) is zero is an ID3v1.1 tag: a 28-byte comment,
// then the marker, then the track byte. Any other marker byte makes it an ID3v1.0 tag: a
// 30-byte comment over both bytes, and no track. Only setting a track turns an ID3v1.0
// tag into an ID3v1.1 tag.
class ID3v1Tag {
 public:
  using Bytes = std::array<unsigned char, 128>;

  // The tag of an open file, or an absent tag when the file has none (a file shorter than
  // 128 bytes has none and is not read). Raises FileError when the file cannot be read.
  static ID3v1Tag ReadFrom(const File& file);

  // True when the file has the tag, or it will be appended by the next write.
  bool present() const { return onDisk_ || added_; }
  // Gives an absent tag the empty content (empty texts, track 0, genre "Other"), to be
  // appended by the next write; a present tag stays as it is.
  void AddEmpty();

  void SetTitle(const std::string& utf8Text);
  void SetArtist(const std::string& utf8Text);
  void SetAlbum(const std::string& utf8Text);
  void SetYear(const std::string& utf8Text);
  // 30 bytes wide in an ID3v1.0 tag, which stays one; 28 in an ID3v1.1 tag, whose track stays.
  void SetComment(const std::string& utf8Text);
  // Stores 0 for a number outside 0..255, and clears the marker byte so that the track
  // byte counts as a track.
  void SetTrack(int track);
  // Stores the low 8 bits of the number; -1 means "no genre" and changes nothing.
  void SetGenre(int genre);
  // Turns each text field's padding into zero bytes (anything after a field's first zero
  // byte goes too, trailing white space included), the comment in the tag's version.
  void Clean();

  // The tag's seven texts and noTag 0, or for an absent tag the fields of a file without
  // one (empty texts, track "0", genre "Other", noTag 1).
  ID3v1Values Values() const;

  // Writes the bytes that changed since the tag was read (the whole tag when it was
  // added), then flushes them with the open SyncGroup (at once without one). A changed
  // tag the file does not have raises FileError and writes nothing: the fields sit at
  // fixed distances from the end, where the audio would be. A partly appended tag (full
  // disk) is cut off again. A file whose name no longer leads to it, or that changed since
  // it was read (File::identity()), raises FileRefused(kFileChangedMessage) and is not
  // written.
  void WriteTo(File& file);

 private:
  bool Changes() const { return bytes_ != stored_; }
  void SetField(std::size_t offset, std::size_t width, const std::string& utf8Text);

  Bytes bytes_{};
  Bytes stored_{};        // what the file holds, to write only what changed
  std::int64_t start_ = 0;  // where the tag starts, or where it will be appended
  bool onDisk_ = false;
  bool added_ = false;
  bool touched_ = false;  // a field was set (cleaning a tag the file lacks changes nothing)
};

// The widths of the ID3v1 text fields, in bytes on disk.
inline constexpr std::size_t kID3v1TextWidth = 30;  // title, artist, album
inline constexpr std::size_t kID3v1YearWidth = 4;
inline constexpr std::size_t kID3v11CommentWidth = 28;
inline constexpr std::size_t kID3v10CommentWidth = 30;

// The text a field `width` bytes wide (at most 30) shows once `utf8Text` is written into
// it: in the ID3v1 code page (ID3v1CodePage()), with "?" for each character it cannot
// hold, cut to the width, without trailing white space. What an ID3v1 tag keeps of a
// longer or richer text.
std::string ID3v1Rendering(const std::string& utf8Text, std::size_t width);

// The characters of `utf8Text` that the ID3v1 code page cannot hold, in their order
// (UTF-8); empty when it holds them all.
std::string ID3v1UnheldCharacters(const std::string& utf8Text);

// One change of a file's ID3v1.1 tag: opens the file once for writing (making it
// writable first) and locks it (File::openLocked), reads its tag, and writes the changed tag with Update(). A path that
// does not end in ".mp3" (in any letter case) is left alone: nothing is opened, the tag
// reads as absent and Update() writes nothing.
class ID3v1TagEdit {
 public:
  explicit ID3v1TagEdit(const std::string& path);
  // The same edit through a file the caller keeps, so that the caller reads the file
  // afterwards without opening it again: a file open only for reading (or closed) is
  // opened again for writing, after being made writable, as the edit by path opens it.
  explicit ID3v1TagEdit(File& file);
  ID3v1TagEdit(const ID3v1TagEdit&) = delete;
  ID3v1TagEdit& operator=(const ID3v1TagEdit&) = delete;
  ID3v1Tag& tag() { return tag_; }
  void Update();

 private:
  File ownFile_;            // the file of an edit made by path
  File* file_ = nullptr;    // the file written: ownFile_, the caller's, or none (not ".mp3")
  ID3v1Tag tag_;
};

}  // namespace virelo
