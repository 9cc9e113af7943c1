// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/batch_file.h"

namespace virelo {

File& BatchFile::ForEdit() {
  if (!file_.isOpen()) file_ = File::openForEdit(path_);
  return file_;
}

}  // namespace virelo
