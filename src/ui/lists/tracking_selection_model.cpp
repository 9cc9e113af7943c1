// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/lists/tracking_selection_model.h"

#include "ui/lists/row_spans.h"

namespace virelo::ui {

TrackingSelectionModel::TrackingSelectionModel(QAbstractItemModel* model, QObject* parent)
    : QItemSelectionModel(model, parent) {}

void TrackingSelectionModel::select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) {
  // Goes through the range overload, so one check decides both.
  select(QItemSelection(index, index), command);
}

void TrackingSelectionModel::select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) {
  // The signal goes out before the base changes anything, so a listener committing edits still
  // sees the old rows.
  if (wouldChangeSelection(selection, command)) emit aboutToChange();
  QItemSelectionModel::select(selection, command);
}

void TrackingSelectionModel::setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) {
  const QModelIndex current = currentIndex();
  // A move of the column within the same row is no move; for it only a selection change announces.
  const bool rowMoves = index.isValid() != current.isValid() || (index.isValid() && index.row() != current.row());
  if (rowMoves) {
    emit aboutToChange();
  } else if (command != NoUpdate && wouldChangeSelection(QItemSelection(index, index), command)) {
    emit aboutToChange();
  }
  QItemSelectionModel::setCurrentIndex(index, command);
}

// Rows decide: the lists select whole rows. A command that extends the selection from its
// anchor (Current) is taken as a change; working out its outcome is not worth it.
bool TrackingSelectionModel::wouldChangeSelection(const QItemSelection& selection,
                                                  QItemSelectionModel::SelectionFlags command) const {
  if (command == NoUpdate) return false;
  if (command & Current) return true;
  // Example: with row 4 alone selected, ClearAndSelect on row 4 gives equal spans and announces
  // nothing, on row 5 it announces; Toggle always changes a non-empty range, Deselect only rows
  // that are selected.
  const RowSpans selected = RowSpansOf(this->selection());
  const RowSpans given = RowSpansOf(selection);
  if (command & Clear) return (command & Select) ? selected != given : !selected.empty();
  if (command & Select) return !Covers(selected, given);
  if (command & Deselect) return Overlaps(selected, given);
  if (command & Toggle) return !given.empty();
  return false;
}

}  // namespace virelo::ui
