// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/file_rows.h"

#include "model/row_index.h"
#include "operations/list_rows.h"
#include "platform/file_error.h"

namespace virelo {

FileRows RowsOfFile(OperationContext& ctx, const BatchItem& item) {
  Workspace& ws = ctx.workspace;
  // A negative row means the other list does not show the file's full path.
  const int otherRow = RowOfSameFile(ws, ctx.currentList(), item.row, ctx.otherList());
  if (otherRow < 0) throw FileError(FileCause::generic, 0, item.path);
  // The visited row goes to its own list and the found row to the other, so `v1` and `v2` belong
  // to the same file whichever list the batch runs on.
  const int v1Row = ctx.currentList() == ListKind::v1 ? item.row : otherRow;
  const int v2Row = ctx.currentList() == ListKind::v2 ? item.row : otherRow;
  return FileRows{*ws.id3v1Rows[static_cast<std::size_t>(v1Row)], *ws.id3v2Rows[static_cast<std::size_t>(v2Row)]};
}

}  // namespace virelo
