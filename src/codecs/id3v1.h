// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "codecs/id3v1_values.h"
#include "platform/file.h"

namespace virelo {

// An ID3v1.1 tag is the last 128 bytes of a file.
constexpr std::int64_t kId3v1TagSize = 128;

// Reads and writes the ID3v1.1 tag in the last 128 bytes of an MP3 file, one field per
// call, without touching the audio data. Texts read and written are UTF-8; on disk
// they are ISO-8859-1, and the field widths (30, 4, 28) count those bytes.
//
// Every operation works only on paths ending in ".mp3" in any letter case; for any other
// path it leaves the file alone (readers give the default fields, writers return 1). Each
// operation opens the file once and closes it before returning; each change is one
// ID3v1TagEdit (codecs/id3v1_tag.h), whose write is flushed with the open SyncGroup. Callers
// that change several fields of a file use ID3v1TagEdit themselves, to open it once.
// File errors raise FileError. A file shorter than 128 bytes (an ID3v2 tag without audio) has no tag.
// The class keeps no state.
//
// A tag whose marker byte (tag offset 125) is zero is an ID3v1.1 tag: a 28-byte comment,
// then the marker, then the track byte. Any other marker byte makes it an ID3v1.0 tag: a
// 30-byte comment over both bytes, and no track. Only writing a track turns an ID3v1.0
// tag into an ID3v1.1 tag.
class dozada3ziv {
 public:
  // The seven texts and bNoTag of the file's tag, or the default fields when the file has
  // no tag. An ID3v1.0 tag gives its whole comment and track "0".
  ID3v1Values ReadID3v1(const std::string& path);
  // The same for a file opened already (for reading at least); the guard uses file.path().
  ID3v1Values ReadID3v1(const File& file);
  // The fields of a file without a readable tag: empty texts, track "0", genre "Other",
  // bNoTag 1.
  static ID3v1Values DefaultID3v1();

  // Appends an empty ID3v1.1 tag (empty texts, track 0, genre "Other") when the file has
  // none, a file shorter than a tag included. Returns 1.
  int AddEmptyTag(const std::string& path);
  // Turns each text field's padding into zero bytes (anything after a field's first zero
  // byte goes too, trailing white space included). The comment is cleaned in the tag's
  // version: 30 bytes of an ID3v1.0 tag, 28 of an ID3v1.1 tag, whose track byte stays.
  // The genre stays. Nothing happens to a file without a tag.
  void CleanTag(const std::string& path);
  // Cuts the tag off the end of the file, when it has one. Returns 1.
  int RemoveTag(const std::string& path);
  // The same two for a file opened for editing (File::openForEdit).
  void CleanTag(File& file);
  int RemoveTag(File& file);

  // The field writers replace one field of an existing tag, cut to the field's width and
  // padded with zero bytes; an empty text clears the field. They return 1. A file without
  // a tag raises FileError and is not changed: callers give it one with AddEmptyTag first.
  int WriteTitle(const std::string& path, const std::string& utf8Text);
  int WriteArtist(const std::string& path, const std::string& utf8Text);
  int WriteAlbum(const std::string& path, const std::string& utf8Text);
  int WriteYear(const std::string& path, const std::string& utf8Text);
  // The comment is 30 bytes wide in an ID3v1.0 tag, which stays one, and 28 in an
  // ID3v1.1 tag, whose track stays.
  int WriteComment(const std::string& path, const std::string& utf8Text);
  // Stores 0 for a number outside 0..255, and clears the marker byte so that the track
  // byte counts as a track (an ID3v1.0 tag becomes an ID3v1.1 tag).
  int WriteTrack(const std::string& path, int track);
  // Stores the low 8 bits of the number. -1 means "no genre to write": the file is not
  // opened and the result is 0.
  int WriteGenre(const std::string& path, int genre);

  // Offers every genre name, in number order, to add; returns 0 as soon as add refuses
  // one, else 1.
  static int FillGenreBox(const std::function<bool(const std::string&)>& add);

  // Makes sure the owner may write the file before it is changed. Returns 1.
  int MakeWritable(const std::string& path);
};

}  // namespace virelo
