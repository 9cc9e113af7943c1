// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <utility>

#include "platform/file.h"
#include "platform/file_system.h"

namespace virelo {

// The file of one batch item, opened once for the item's edits and the refresh of its
// rows after them (and, in virelo-cli, for the reading of its rows before them). A work
// step that edits through it makes every change of the file through it (the tag edits
// borrow it, and a rewrite through a copy leaves the new file in it); a step that renames,
// moves or deletes the file, or changes it by its name, never asks for it, and the refresh
// then opens the file itself.
class BatchFile {
 public:
  explicit BatchFile(std::string path) : path_(std::move(path)) {}
  BatchFile(const BatchFile&) = delete;
  BatchFile& operator=(const BatchFile&) = delete;

  const std::string& path() const { return path_; }

  // The file opened for editing (File::openForEdit): opened and locked at the first call,
  // and again should an edit have closed it. The lock lasts until the item is done, so the
  // item's read-modify-writes never interleave with another Virelo's.
  File& ForEdit();

  // The file the edits used, while it is open and so still leads to the file named path()
  // (the refresh of the item's rows reads it); null when no edit opened it.
  const File* Current() const { return file_.isOpen() ? &file_ : nullptr; }

  // Takes over `file`, open and locked, as the file the name now leads to (a copy that
  // replaced it after the edit), unless the item still holds one open.
  void Adopt(File file) {
    if (!file_.isOpen() && file.isOpen()) file_ = std::move(file);
  }

 private:
  std::string path_;
  File file_;
};

// Puts the modification time back through the file's open while it still leads to the
// named file, else by its name.
void RestoreTimes(const BatchFile& file, const FileTimes& times);

}  // namespace virelo
