// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

#include "model/list_columns.h"
#include "model/workspace.h"

namespace virelo {

// Which row shows a file in each list, kept beside the views so that a batch over n files
// does n look-ups instead of n scans of the other list. The index is rebuilt after a load,
// a sort and a delete; a look-up checks its answer against the view and rebuilds the index
// once when a view was reordered without it, so a stale index costs one pass, never a
// wrong row.

// Recomputes the row of every file in both lists from the views.
void RebuildRowIndex(Workspace& ws);

// The file (its index in the record arrays) shown in a row; npos when the row's records
// do not belong to the workspace's arrays.
std::size_t FileOfRow(const Workspace& ws, ListKind list, int row);

// The row that shows the same file as `row` of `from` in the list `to`, or -1 when `to`
// does not show it.
int RowOfSameFile(Workspace& ws, ListKind from, int row, ListKind to);

}  // namespace virelo
