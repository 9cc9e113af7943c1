// SPDX-License-Identifier: GPL-3.0-or-later
#include "codecs/id3v1_file.h"

#include <functional>

#include "codecs/id3v1_tag.h"
#include "platform/file_error.h"
#include "platform/file_identity.h"
#include "platform/file_system.h"
#include "platform/sync_group.h"

namespace virelo {
namespace {

// One change of the file's tag: one open, one read, one write.
void ChangeTag(const std::string& path, const std::function<void(ID3v1Tag&)>& change) {
  // A path without the .mp3 extension returns with the file never opened.
  if (!HasMp3Extension(path)) return;
  ID3v1TagEdit edit(path);
  // The change alters only the tag in memory; Update writes the bytes that differ, or appends a
  // new tag.
  change(edit.tag());
  edit.Update();
}

}  // namespace

ID3v1Values ID3v1File::Read(const std::string& path) {
  if (!HasMp3Extension(path)) return DefaultValues();
  const File file(path, File::Mode::read);
  // The File is closed when it goes out of scope at the return.
  return Read(file);
}

ID3v1Values ID3v1File::Read(const File& file) {
  if (!HasMp3Extension(file.path())) return DefaultValues();
  return ID3v1Tag::ReadFrom(file).Values();
}

// The defaults come from the no-tag branch of Values.
ID3v1Values ID3v1File::DefaultValues() { return ID3v1Tag().Values(); }

void ID3v1File::AddEmptyTag(const std::string& path) {
  ChangeTag(path, [](ID3v1Tag& tag) { tag.AddEmpty(); });
}

void ID3v1File::CleanTag(const std::string& path) {
  ChangeTag(path, [](ID3v1Tag& tag) { tag.Clean(); });
}

void ID3v1File::CleanTag(File& file) {
  if (!HasMp3Extension(file.path())) return;
  ID3v1TagEdit edit(file);
  edit.tag().Clean();
  edit.Update();
}

void ID3v1File::RemoveTag(const std::string& path) {
  if (!HasMp3Extension(path)) return;
  // The file is made writable before it is opened for reading and writing.
  MakeWritable(path);
  File file = File::openLocked(path, File::Mode::readWrite);
  RemoveTag(file);
}

void ID3v1File::RemoveTag(File& file) {
  const std::string path = file.path();
  if (!HasMp3Extension(path)) return;
  virelo::MakeWritable(file);
  const ID3v1Tag tag = ID3v1Tag::ReadFrom(file);
  // No tag was found: the file is left at its length.
  if (!tag.present()) return;
  if (!file.isWritable()) file.reopenForWriting();
  EnsurePathStillNamesFile(path, file);
  // A tag was found, so size() is at least 128 and exactly the tag's bytes are cut off.
  file.truncate(file.size() - kId3v1TagSize);
  SyncWrites(file);
  // The truncation took the file's state; only the name is looked at again.
  EnsurePathStillLeadsTo(path, file);
}

}  // namespace virelo
