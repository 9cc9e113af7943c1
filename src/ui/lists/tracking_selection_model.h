// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QItemSelectionModel>

namespace virelo::ui {

// The selection of a file list that says beforehand when it is about to change: a change
// of the selected rows or of the current (focused) row. Commands that leave both as they
// are (selecting a row that is the whole selection already, deselecting unselected rows)
// announce nothing, so a click on the only selected row commits no edits.
class TrackingSelectionModel : public QItemSelectionModel {
  Q_OBJECT

 public:
  explicit TrackingSelectionModel(QAbstractItemModel* model, QObject* parent = nullptr);

  void select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override;
  void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override;
  void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override;

 signals:
  void aboutToChange();

 private:
  bool wouldChangeSelection(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) const;
};

}  // namespace virelo::ui
