// SPDX-License-Identifier: GPL-3.0-or-later
#include "codecs/id3v1.h"

#include "codecs/genres.h"
#include "codecs/id3v1_tag.h"
#include "platform/file_error.h"
#include "platform/file_identity.h"
#include "platform/file_system.h"
#include "platform/sync_group.h"

namespace virelo {
namespace {

// One change of the file's tag: one open, one read, one write.
int ChangeTag(const std::string& path, const std::function<void(ID3v1Tag&)>& change) {
  // A path without the .mp3 extension also gives 1, with the file never opened.
  if (!HasMp3Extension(path)) return 1;
  // The edit opens the file locked for reading and writing and reads its tag; change alters only
  // the bytes in memory, and Update writes them back, raising FileError when a field was set on a
  // file without a tag.
  ID3v1TagEdit edit(path);
  change(edit.tag());
  edit.Update();
  return 1;
}

}  // namespace

ID3v1Values dozada3ziv::ReadID3v1(const std::string& path) {
  // The read-only File closes when it goes out of scope at the return.
  if (!HasMp3Extension(path)) return DefaultID3v1();
  const File file(path, File::Mode::read);
  return ReadID3v1(file);
}

ID3v1Values dozada3ziv::ReadID3v1(const File& file) {
  if (!HasMp3Extension(file.path())) return DefaultID3v1();
  // The guard repeats because a File can be passed in directly; when ReadFrom finds no "TAG" in
  // the last 128 bytes, Values gives the default fields.
  return ID3v1Tag::ReadFrom(file).Values();
}

ID3v1Values dozada3ziv::DefaultID3v1() { return ID3v1Tag().Values(); }

int dozada3ziv::AddEmptyTag(const std::string& path) {
  // AddEmpty marks the tag for appending only when none is on disk, so a file that has a tag keeps
  // it unchanged.
  return ChangeTag(path, [](ID3v1Tag& tag) { tag.AddEmpty(); });
}

void dozada3ziv::CleanTag(const std::string& path) {
  ChangeTag(path, [](ID3v1Tag& tag) { tag.Clean(); });
}

void dozada3ziv::CleanTag(File& file) {
  if (!HasMp3Extension(file.path())) return;
  ID3v1TagEdit edit(file);
  edit.tag().Clean();
  edit.Update();
}

int dozada3ziv::RemoveTag(const std::string& path) {
  if (!HasMp3Extension(path)) return 1;
  // The file is made writable before it is opened for reading and writing.
  MakeWritable(path);
  File file = File::openLocked(path, File::Mode::readWrite);
  return RemoveTag(file);
}

int dozada3ziv::RemoveTag(File& file) {
  const std::string path = file.path();
  if (!HasMp3Extension(path)) return 1;
  virelo::MakeWritable(file);
  const ID3v1Tag tag = ID3v1Tag::ReadFrom(file);
  // Past this return a tag was found, so the file holds at least 128 bytes and the truncation
  // below removes exactly the tag.
  if (!tag.present()) return 1;
  if (!file.isWritable()) file.reopenForWriting();
  // Checked just before the cut so that it goes to the file the path names, as ID3v1Tag::WriteTo
  // checks before its writes.
  EnsurePathStillNamesFile(path, file);
  file.truncate(file.size() - kId3v1TagSize);
  SyncWrites(file);
  // The truncation took the file's state; only the name is looked at again.
  EnsurePathStillLeadsTo(path, file);
  return 1;
}

int dozada3ziv::WriteTitle(const std::string& path, const std::string& utf8Text) {
  return ChangeTag(path, [&](ID3v1Tag& tag) { tag.SetTitle(utf8Text); });
}

int dozada3ziv::WriteArtist(const std::string& path, const std::string& utf8Text) {
  return ChangeTag(path, [&](ID3v1Tag& tag) { tag.SetArtist(utf8Text); });
}

int dozada3ziv::WriteAlbum(const std::string& path, const std::string& utf8Text) {
  return ChangeTag(path, [&](ID3v1Tag& tag) { tag.SetAlbum(utf8Text); });
}

int dozada3ziv::WriteYear(const std::string& path, const std::string& utf8Text) {
  return ChangeTag(path, [&](ID3v1Tag& tag) { tag.SetYear(utf8Text); });
}

int dozada3ziv::WriteComment(const std::string& path, const std::string& utf8Text) {
  return ChangeTag(path, [&](ID3v1Tag& tag) { tag.SetComment(utf8Text); });
}

int dozada3ziv::WriteTrack(const std::string& path, int track) {
  return ChangeTag(path, [&](ID3v1Tag& tag) { tag.SetTrack(track); });
}

int dozada3ziv::WriteGenre(const std::string& path, int genre) {
  // Tested here as well as in SetGenre, so that -1 never opens the file.
  if (genre == -1) return 0;
  return ChangeTag(path, [&](ID3v1Tag& tag) { tag.SetGenre(genre); });
}

int dozada3ziv::FillGenreBox(const std::function<bool(const std::string&)>& add) {
  for (const char* const* name = GenreTable(); *name != nullptr; ++name) {
    // A refusal stops the walk at once; later names are not offered.
    if (!add(*name)) return 0;
  }
  return 1;
}

int dozada3ziv::MakeWritable(const std::string& path) {
  ::virelo::MakeWritable(path);
  return 1;
}

}  // namespace virelo
