// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <vector>

#include <QAbstractTableModel>

#include "model/list_columns.h"
#include "model/workspace.h"
#include "settings/settings.h"

namespace virelo::ui {

// The cells of one file list, read from the workspace's records when the view asks: no
// text is kept per row. While a filter is on, the model shows some rows of the list only,
// in the list's order; its own row numbers then differ from the list's (sourceRow,
// modelRow), and every function below that takes a row of the list says so. Rows alternate between the list's alternate colours (even rows)
// and black on white (odd rows); a row without the list's tag takes the untagged colours.
// The FileName cell is edited in place, which renames the file.
class FileListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  FileListModel(Workspace& workspace, ListKind list, QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Renames the row's file to the edited FileName text; false when the rename failed
  // (the row's Status then says why).
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  void setColours(const ListColours& colours);

  // The list shows no row (before a load empties the workspace's views).
  void showNoRows();
  // The list shows every row of the workspace's view anew (after a load, or as a filter
  // is cleared).
  void showAllRows();
  // The list shows only these rows of the workspace's view (ascending), as a filter leaves them.
  void showRows(std::vector<int> rows);
  bool filtered() const { return filtered_; }
  // The row of the list a row of the model shows; the model's row of a list row, or -1
  // when it is not shown.
  int sourceRow(int modelRow) const;
  int modelRow(int sourceRow) const;
  // The rows of the list the model shows (ascending), when filtered.
  const std::vector<int>& shownRows() const { return shown_; }
  // The rows of the view were put in another order (a sort); selections must be cleared
  // by the caller before.
  void rowsReordered(const std::function<void()>& reorder);
  // One row's texts changed (a row of the list).
  void refreshRow(int row);
  // Rows first..last of the list are gone from the workspace's view already.
  void rowsGone(int first, int last);

 signals:
  // An in-place rename of a row's file (a row of the list) ended, with or without success.
  void renamedInPlace(int row, bool succeeded);

 private:
  bool isUntagged(int row) const;

  Workspace& workspace_;
  ListKind list_;
  ListColours colours_;
  // The rows of the list the view knows about; follows the workspace's view at the points
  // above.
  int rows_ = 0;
  // With a filter on: the rows of the list shown, ascending.
  bool filtered_ = false;
  std::vector<int> shown_;
};

}  // namespace virelo::ui
