// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/lists/file_list_model.h"

#include <algorithm>

#include <QColor>

#include "operations/list_rows.h"
#include "operations/rename_in_place.h"
#include "ui/qt_colour.h"

namespace virelo::ui {

namespace {

template <typename Record>
QString CellString(const Record& record, int column) {
  // The stored texts are read in place; only the composed ones are made.
  if (const std::string* stored = StoredCellText(record, column)) {
    return QString::fromUtf8(stored->data(), static_cast<qsizetype>(stored->size()));
  }
  return QString::fromStdString(CellText(record, column));
}

}  // namespace

// rows_ starts at the view's full row count, unfiltered, so a new model shows every row of the
// list until a show… call says otherwise.
FileListModel::FileListModel(Workspace& workspace, ListKind list, QObject* parent)
    : QAbstractTableModel(parent), workspace_(workspace), list_(list), rows_(RowCount(workspace, list)) {}

int FileListModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  // With a filter on, the model's rows are the entries of shown_; otherwise they are the list's
  // rows 0..rows_-1 one to one.
  return filtered_ ? static_cast<int>(shown_.size()) : rows_;
}

int FileListModel::sourceRow(int modelRow) const {
  if (!filtered_) return modelRow;
  // A model row out of range maps to -1 rather than reading past shown_.
  return modelRow >= 0 && modelRow < static_cast<int>(shown_.size()) ? shown_[static_cast<std::size_t>(modelRow)] : -1;
}

int FileListModel::modelRow(int sourceRow) const {
  if (!filtered_) return sourceRow >= 0 && sourceRow < rows_ ? sourceRow : -1;
  // The binary search needs shown_ ascending. With shown_ {2, 5, 9}, list row 5 gives model row 1,
  // while list row 6 lands on 9 and gives -1.
  const auto it = std::lower_bound(shown_.begin(), shown_.end(), sourceRow);
  return it != shown_.end() && *it == sourceRow ? static_cast<int>(it - shown_.begin()) : -1;
}

int FileListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount(list_);
}

bool FileListModel::isUntagged(int row) const {
  const auto index = static_cast<std::size_t>(row);
  // `row` is a row of the list, not of the model; a nonzero noTag marks a file without this list's
  // tag.
  return list_ == ListKind::v1 ? workspace_.id3v1Rows[index]->noTag != 0
                               : workspace_.id3v2Rows[index]->noTag != 0;
}

QVariant FileListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const int row = sourceRow(index.row());
  // The workspace's view can be shorter than rows_ between a removal and rowsGone, so the row is
  // checked against both before its record is read.
  if (row >= rows_ || !IsValidRow(workspace_, list_, row)) return {};
  // The colours alternate over the rows shown.
  const bool even = index.row() % 2 == 0;
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
      const auto at = static_cast<std::size_t>(row);
      return list_ == ListKind::v1 ? CellString(*workspace_.id3v1Rows[at], index.column())
                                   : CellString(*workspace_.id3v2Rows[at], index.column());
    }
    case Qt::BackgroundRole:
      // The untagged colours win over the alternation in both roles.
      if (isUntagged(row)) return ToQColor(colours_.noTagBackground);
      return even ? ToQColor(colours_.background) : QColor(Qt::white);
    case Qt::ForegroundRole:
      if (isUntagged(row)) return ToQColor(colours_.noTagText);
      return even ? ToQColor(colours_.text) : QColor(Qt::black);
    default:
      return {};
  }
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount(list_)) return {};
  if (role == Qt::DisplayRole) return QString::fromStdString(ColumnNames(list_)[static_cast<std::size_t>(section)]);
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
  return {};
}

Qt::ItemFlags FileListModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  // Only the FileName column is editable, which limits in-place editing to renames.
  if (index.isValid() && index.column() == kFileNameColumn) flags |= Qt::ItemIsEditable;
  return flags;
}

bool FileListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || index.column() != kFileNameColumn) return false;
  const int row = sourceRow(index.row());
  // The edited row is mapped back to the list's row before the rename, since the workspace knows
  // only list rows.
  const bool renamed = RenameInPlace(workspace_, list_, row, value.toString().toStdString());
  refreshRow(row);  // the Status changes either way
  emit renamedInPlace(row, renamed);
  return renamed;
}

void FileListModel::setColours(const ListColours& colours) {
  colours_ = colours;
  // Only the colour roles are announced, over the whole table, so the view repaints without
  // re-reading the texts.
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole, Qt::ForegroundRole});
}

void FileListModel::showNoRows() {
  beginResetModel();
  rows_ = 0;
  filtered_ = false;
  shown_.clear();
  endResetModel();
}

void FileListModel::showAllRows() {
  beginResetModel();
  rows_ = RowCount(workspace_, list_);
  filtered_ = false;
  shown_.clear();
  endResetModel();
}

// `rows` must be ascending and unique, because modelRow and rowsGone search shown_ by binary
// search.
void FileListModel::showRows(std::vector<int> rows) {
  beginResetModel();
  rows_ = RowCount(workspace_, list_);
  filtered_ = true;
  shown_ = std::move(rows);
  endResetModel();
}

void FileListModel::rowsReordered(const std::function<void()>& reorder) {
  // No row is added or removed, so the view is told only that the layout changes around the
  // reorder.
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  reorder();
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void FileListModel::refreshRow(int row) {
  if (row < 0 || row >= rows_) return;
  const int shown = modelRow(row);
  // A list row hidden by the filter has no model row, and no signal is sent for it.
  if (shown >= 0) emit dataChanged(index(shown, 0), index(shown, columnCount() - 1));
}

void FileListModel::rowsGone(int first, int last) {
  // Invalid ranges, and ranges past the rows the view knows, are ignored.
  if (first < 0 || last < first || last >= rows_) return;
  const int count = last - first + 1;
  if (!filtered_) {
    beginRemoveRows({}, first, last);
    rows_ -= count;
    endRemoveRows();
    return;
  }
  // The shown rows among them go; the shown rows after them move up in the list.
  const auto from = std::lower_bound(shown_.begin(), shown_.end(), first);
  const auto to = std::upper_bound(from, shown_.end(), last);
  const bool anyShown = from != to;
  if (anyShown) beginRemoveRows({}, static_cast<int>(from - shown_.begin()), static_cast<int>(to - shown_.begin()) - 1);
  // The renumbering and rows_ happen even when no shown row goes, so that later mappings still
  // match the workspace's view.
  for (auto it = to; it != shown_.end(); ++it) *it -= count;
  shown_.erase(from, to);
  rows_ -= count;
  if (anyShown) endRemoveRows();
}

}  // namespace virelo::ui
