// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/sort_list.h"

#include "model/row_index.h"
#include "model/sort_rows.h"

namespace virelo {

void SortList(Workspace& ws, ListKind list, int column, bool ascending) {
  if (list == ListKind::v1) {
    SortRows(ws.id3v1Rows, column, ascending);
  } else {
    SortRows(ws.id3v2Rows, column, ascending);
  }
  // One list's order changed, but both lists' rows are re-indexed, so the next RowOfSameFile needs
  // no rebuilding pass.
  RebuildRowIndex(ws);
}

}  // namespace virelo
