// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <vector>

#include "model/list_columns.h"
#include "model/workspace.h"
#include "operations/batch_file.h"

namespace virelo {

// The files of a workspace loaded by name only (FolderLoader::SetNamesOnly) whose tag,
// header and error records are still to be read. A batch reads a file's records from the
// open it makes for the file's edits, right before its work step, so that the file is
// opened once instead of once for the load and once more for the edit.
class RowsToRead {
 public:
  // Every file the workspace holds is still to be read.
  explicit RowsToRead(const Workspace& ws);

  // Reads the records of the file the row shows, unless they were read already, through
  // `file`'s open for editing (opened and locked here). A file that cannot be opened so is
  // read as the load reads it (its Status says why it cannot be read), and the work step
  // then meets the failure of its own open.
  void ReadForBatch(Workspace& ws, ListKind list, int row, BatchFile& file);

  // Reads the records of the rows of `list` that no batch visited and whose Status says
  // nothing yet, as the load would have read them: their Status is then the load's.
  void ReadLeftOver(Workspace& ws, ListKind list);

 private:
  // The file's index in the record arrays; false when it was read already (it is now
  // taken as read).
  bool Take(const Workspace& ws, ListKind list, int row, std::size_t& index);

  std::vector<bool> unread_;
};

}  // namespace virelo
