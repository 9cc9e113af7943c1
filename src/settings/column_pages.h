// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "model/list_columns.h"
#include "settings/column_boxes.h"
#include "settings/settings.h"

namespace virelo {

// What the column pages of the preferences start with and hand back, for one file list.

// Export page: on the left the exported columns in export order (indices that name no
// column of the list are left out), on the right every other column in index order.
ColumnBoxes ExportBoxes(ListKind list, const std::vector<int>& exportColumns);

// Show/Hide page: the columns in display order, the shown ones (width not 0) on the left;
// the hidden ones (width 0) on the right, sorted by name ignoring case. The first line of
// each box is selected. A layout whose order is not an arrangement of every column counts
// as the default order; columns without a stored width count as shown.
ColumnBoxes ShowHideBoxes(ListKind list, const ColumnLayout& layout);

// The width a hidden column gets when it is shown again, from the list's client width W.
int DefaultColumnWidth(ListKind list, int column, int clientWidth);

// The layout after the Show/Hide page was closed with OK: the columns of the right box get
// width 0, those of the left box that had width 0 their default width, and the display
// order becomes the left box top to bottom, then the right box top to bottom. The result
// has a width for every column; columns without a stored width get their default width.
ColumnLayout ShowHideLayout(ListKind list, const ColumnLayout& current, const ColumnBoxes& boxes,
                            int clientWidth);

}  // namespace virelo
