// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/batch_file.h"

namespace virelo {

File& BatchFile::ForEdit() {
  // Opens only when closed, so all of an item's edits share one open and its lock.
  if (!file_.isOpen()) file_ = File::openForEdit(path_);
  return file_;
}

void RestoreTimes(const BatchFile& file, const FileTimes& times) {
  if (const File* open = file.Current()) {
    RestoreTimes(*open, times);
  } else {
    RestoreTimes(file.path(), times);
  }
}

}  // namespace virelo
