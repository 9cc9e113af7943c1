#pragma once

#include <vector>

#include <QWidget>

#include "model/list_columns.h"
#include "model/workspace.h"
#include "settings/settings.h"

class QLineEdit;
class QTableView;

namespace virelo::ui {

class FileListModel;

// One of the two file lists: a table over the workspace's rows of one list (the model
// reads the records when a cell is painted) and, under it, the read-only path box of the
// current row. The pane keeps the list's current row, its sort column and direction and
// the tracking switch; it tells the main window when pending edits must be committed,
// when another row becomes current, and which command the user asked for from the
// context menu or a key.
class FileListPane : public QWidget {
  Q_OBJECT

 public:
  FileListPane(Workspace& workspace, ListKind list, QWidget* parent = nullptr);

  ListKind list() const { return list_; }
  QTableView* tableView() const { return view_; }
  FileListModel* model() const { return model_; }

  // The row shown in the editor pages, or -1.
  int currentRow() const { return currentRow_; }
  // The selected rows, ascending.
  std::vector<int> selectedRows() const;
  void setTracking(bool on) { tracking_ = on; }
  bool tracking() const { return tracking_; }

  // Before a load: no rows, no current row, empty path box.
  void clear();
  // After a load: sorted by FileName ascending, every row shown anew.
  void reloaded();
  // One row's texts changed (repaint it); rows removed (numbered as before the removal).
  void rowChanged(int row);
  void rowsRemoved(const std::vector<int>& rows);

  // Makes `row` (or none) the current row as a tab switch carries a file over: the
  // selection is cleared, the row selected, focused and scrolled into view, the list
  // focused, the path box updated; tracking is off meanwhile, so nothing is committed.
  void makeCurrent(int row);
  void selectAllItems();
  void invertSelection();
  // Starts editing the current row's file name in place.
  void startRename();

  // The column layout (display order and widths), as the settings store it.
  void applyLayout(const ColumnLayout& layout);
  ColumnLayout layout() const;
  void setColours(const ListColours& colours);

 signals:
  // The selection is about to change while tracking is on: commit the pending edits of
  // the current row now.
  void aboutToChangeSelection();
  // Another row (or none, -1) became current: show it in the editor pages.
  void currentRowChanged(int row);
  // A context-menu item or a key of the list asked for a main-window command
  // (command_ids.h).
  void commandRequested(int command);

 private:
  Workspace& workspace_;
  ListKind list_;
  FileListModel* model_ = nullptr;
  QTableView* view_ = nullptr;
  QLineEdit* pathBox_ = nullptr;
  int currentRow_ = -1;
  bool tracking_ = true;
};

}  // namespace virelo::ui
