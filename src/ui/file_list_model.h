#pragma once

#include <QAbstractTableModel>

#include "model/list_columns.h"
#include "model/workspace.h"

namespace virelo::ui {

// The cells of one file list, read from the workspace's records when the view asks.
class FileListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  FileListModel(Workspace& workspace, ListKind list, QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  Workspace& workspace_;
  ListKind list_;
};

}  // namespace virelo::ui
