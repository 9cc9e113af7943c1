// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QItemSelection>

class QTableView;

namespace virelo::ui {

// Tells a screen reader that a table's selection changed, with the events QTableView sends:
// SelectionAdd naming the first cell selected and SelectionRemove naming the first cell
// deselected. The cells are found from the changed ranges; QTableView lists every cell of
// the change to find them, which at 100,000 rows of 23 columns is 2.3 million cells (half a
// second) for one Select All.
void AnnounceSelectionChange(QTableView& view, const QItemSelection& selected, const QItemSelection& deselected);

// The first cell of a change as the table's accessible interface numbers its children (a
// header row on top and a header column on the left, shown or not), or -1 when the change
// has no cell. Every cell of the lists can be selected, so it is the first cell of the
// first valid range.
int FirstCellChild(const QItemSelection& change);

}  // namespace virelo::ui
