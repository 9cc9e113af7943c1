/*
 * Builds the pane's widgets: a model over the chosen workspace list, a table view showing it, and
 * a read-only path box stacked beneath it. The model and the widgets are parented to the pane, so
 * Qt deletes them with it.
 */
#include "ui/file_list_pane.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

#include "operations/list_rows.h"
#include "ui/file_list_model.h"

namespace virelo::ui {

FileListPane::FileListPane(Workspace& workspace, ListKind list, QWidget* parent)
    : QWidget(parent), workspace_(workspace), list_(list) {
  // The model must exist before setModel, because the view reads its counts and headers through
  // it.
  model_ = new FileListModel(workspace_, list_, this);
  view_ = new QTableView(this);
  view_->setModel(model_);
  pathBox_ = new QLineEdit(this);
  // Read-only: the box only displays the current row's path.
  pathBox_->setReadOnly(true);
  auto* layout = new QVBoxLayout(this);
  // Zero margins let the table and path box fill the pane edge to edge.
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  layout->addWidget(pathBox_);
}

std::vector<int> FileListPane::selectedRows() const { return {}; }
void FileListPane::clear() {}
void FileListPane::reloaded() {}
void FileListPane::rowChanged(int) {}
void FileListPane::rowsRemoved(const std::vector<int>&) {}
void FileListPane::makeCurrent(int) {}
void FileListPane::selectAllItems() {}
void FileListPane::invertSelection() {}
void FileListPane::startRename() {}
void FileListPane::applyLayout(const ColumnLayout&) {}
ColumnLayout FileListPane::layout() const { return {}; }
void FileListPane::setColours(const ListColours&) {}

}  // namespace virelo::ui
