// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QAbstractTableModel>

#include "model/list_columns.h"
#include "model/workspace.h"
#include "settings/settings.h"

namespace virelo::ui {

// The cells of one file list, read from the workspace's records when the view asks: no
// text is kept per row. Rows alternate between the list's alternate colours (even rows)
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
  // The list shows every row of the workspace's view anew (after a load).
  void showAllRows();
  // The rows of the view were put in another order (a sort); selections must be cleared
  // by the caller before.
  void rowsReordered(const std::function<void()>& reorder);
  // One row's texts changed.
  void refreshRow(int row);
  // Rows first..last are gone from the workspace's view already.
  void rowsGone(int first, int last);

 signals:
  // An in-place rename of a row's file ended, with or without success.
  void renamedInPlace(int row, bool succeeded);

 private:
  bool isUntagged(int row) const;

  Workspace& workspace_;
  ListKind list_;
  ListColours colours_;
  // The rows the view knows about; follows the workspace's view at the points above.
  int rows_ = 0;
};

}  // namespace virelo::ui
