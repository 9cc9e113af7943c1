// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "codecs/id3v1_values.h"
#include "platform/file.h"

namespace virelo {

// An ID3v1.1 tag is the last 128 bytes of a file.
constexpr std::int64_t kId3v1TagSize = 128;

// Reads and changes the ID3v1.1 tag in the last 128 bytes of an MP3 file without touching
// the audio data. Texts read are UTF-8; on disk they are in the ID3v1 code page
// (codecs/code_page.h).
//
// Every operation works only on paths ending in ".mp3" in any letter case; for any other
// path it leaves the file alone (Read gives the default fields). Each operation opens the
// file once and closes it before returning; each change is one ID3v1TagEdit
// (codecs/id3v1_tag.h), whose write is flushed with the open SyncGroup. Callers that change
// fields of a file use ID3v1TagEdit themselves, to open it once. File errors raise
// FileError. A file shorter than 128 bytes (an ID3v2 tag without audio) has no tag.
//
// A tag whose marker byte (tag offset 125) is zero is an ID3v1.1 tag: a 28-byte comment,
// then the marker, then the track byte. Any other marker byte makes it an ID3v1.0 tag: a
// 30-byte comment over both bytes, and no track.
class ID3v1File {
 public:
  ID3v1File() = delete;

  // The seven texts and noTag of the file's tag, or the default fields when the file has
  // no tag. An ID3v1.0 tag gives its whole comment and track "0".
  static ID3v1Values Read(const std::string& path);
  // The same for a file opened already (for reading at least); the guard uses file.path().
  static ID3v1Values Read(const File& file);
  // The fields of a file without a readable tag: empty texts, track "0", genre "Other",
  // noTag 1.
  static ID3v1Values DefaultValues();

  // Appends an empty ID3v1.1 tag (empty texts, track 0, genre "Other") when the file has
  // none, a file shorter than a tag included.
  static void AddEmptyTag(const std::string& path);
  // Turns each text field's padding into zero bytes (anything after a field's first zero
  // byte goes too, trailing white space included). The comment is cleaned in the tag's
  // version: 30 bytes of an ID3v1.0 tag, 28 of an ID3v1.1 tag, whose track byte stays.
  // The genre stays. Nothing happens to a file without a tag.
  static void CleanTag(const std::string& path);
  // Cuts the tag off the end of the file, when it has one; makes the file writable first.
  static void RemoveTag(const std::string& path);
  // The same two for a file opened for editing (File::openForEdit).
  static void CleanTag(File& file);
  static void RemoveTag(File& file);
};

}  // namespace virelo
