// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/list_columns.h"
#include "model/workspace.h"

namespace virelo {

// Sorts one list of the workspace by a column (SortRows) and brings the row index up to
// date, so that the next batch finds each file's other row directly.
void SortList(Workspace& ws, ListKind list, int column, bool ascending);

}  // namespace virelo
