/*
 * A table model that reads one file list's cells from the workspace each time the view asks. Row
 * and column counts come from the list-row helpers. Valid parents get zero children, so the table
 * stays flat.
 */
#include "ui/file_list_model.h"

#include "operations/list_rows.h"

namespace virelo::ui {

FileListModel::FileListModel(Workspace& workspace, ListKind list, QObject* parent)
    : QAbstractTableModel(parent), workspace_(workspace), list_(list) {}

int FileListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : RowCount(workspace_, list_);
}

int FileListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount(list_);
}

// The row indexes the chosen list's view of records directly and dereferences it. Roles other than
// display get an empty QVariant.
QVariant FileListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  const std::string text = list_ == ListKind::v1 ? CellText(*workspace_.arID3v11View[index.row()], index.column())
                                                 : CellText(*workspace_.arID3v2xView[index.row()], index.column());
  return QString::fromStdString(text);
}

// Only horizontal display headers get names. Vertical headers fall back to the view's defaults.
QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  return QString::fromStdString(ColumnNames(list_)[section]);
}

}  // namespace virelo::ui
