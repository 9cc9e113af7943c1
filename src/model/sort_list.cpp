// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/sort_list.h"

#include "model/row_index.h"
#include "model/sort_rows.h"

namespace virelo {

void SortList(Workspace& ws, ListKind list, int column, bool ascending) {
  if (list == ListKind::v1) {
    SortRows(ws.arID3v11View, column, ascending);
  } else {
    SortRows(ws.arID3v2xView, column, ascending);
  }
  RebuildRowIndex(ws);
}

}  // namespace virelo
