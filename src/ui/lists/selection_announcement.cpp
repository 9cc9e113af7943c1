// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/lists/selection_announcement.h"

#include <algorithm>

#include <QAccessible>
#include <QTableView>

namespace virelo::ui {

namespace {

void Announce(QTableView& view, const QItemSelection& change, QAccessible::Event type) {
  const int child = FirstCellChild(change);
  // No valid range: nothing is announced.
  if (child < 0) return;
  QAccessibleEvent event(&view, type);
  event.setChild(child);
  QAccessible::updateAccessibility(&event);
}

}  // namespace

void AnnounceSelectionChange(QTableView& view, const QItemSelection& selected, const QItemSelection& deselected) {
  // Additions go out before removals.
  Announce(view, selected, QAccessible::SelectionAdd);
  Announce(view, deselected, QAccessible::SelectionRemove);
}

int FirstCellChild(const QItemSelection& change) {
  const auto range = std::find_if(change.begin(), change.end(), [](const QItemSelectionRange& r) { return r.isValid(); });
  if (range == change.end()) return -1;
  const QModelIndex first = range->topLeft();
  // The header row and column count as one each, so with 23 columns the cell at row 2, column 3 is
  // child 3 * 24 + 3 + 1 = 76.
  return (first.row() + 1) * (first.model()->columnCount() + 1) + first.column() + 1;
}

}  // namespace virelo::ui
