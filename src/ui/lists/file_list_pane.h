// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include <QWidget>

#include "model/filter_texts.h"
#include "model/list_columns.h"
#include "model/list_filter.h"
#include "model/workspace.h"
#include "settings/settings.h"

class QLabel;
class QLineEdit;
class QMenu;
class QTableView;

namespace virelo::ui {

class FileListModel;
class FileListView;
class TrackingSelectionModel;

// One of the two file lists: a table over the workspace's rows of one list (the model
// reads the records when a cell is painted) and, under it, the read-only path box and the
// whole Status of the current row (the Status column is too narrow for a reason). The pane keeps the list's current row, its sort column and direction and
// the tracking switch; it tells the main window when pending edits must be committed,
// when another row becomes current, and which command the user asked for from the
// context menu or a key.
class FileListPane : public QWidget {
  Q_OBJECT

 public:
  FileListPane(Workspace& workspace, ListKind list, QWidget* parent = nullptr);

  ListKind list() const { return list_; }
  QTableView* tableView() const;
  FileListModel* model() const { return model_; }

  // The row shown in the editor pages, or -1. Rows here are rows of the list (the
  // workspace's view), also while a filter shows only some of them.
  int currentRow() const { return currentRow_; }
  // The selected rows, ascending. Only rows the filter shows can be selected: a row the
  // filter hides leaves the selection, so a batch never acts on a row the user cannot see.
  std::vector<int> selectedRows() const;

  // Shows only the rows that match the filter typed above the list (all rows when the
  // filter narrows nothing or is malformed); the rows still shown keep their selection.
  // Returns the filter as read, with its error message when malformed.
  const ListFilter& setFilter(const std::string& text);
  // Folds the rows' texts for the filter now, when they are not yet (as the user is about
  // to type a filter), so that the first key press does not wait for it.
  void prepareFilter();
  // Folds the rows' texts afresh when the filter is matched next (after a batch, which
  // may change any row).
  void forgetFilterTexts() { filterTexts_.Clear(); }
  bool filterActive() const { return filter_.active(); }
  // The rows shown and the rows of the list.
  int shownRowCount() const;
  int listRowCount() const;
  void setTracking(bool on) { tracking_ = on; }
  bool tracking() const { return tracking_; }

  // Before a load: no rows, no current row, empty path box.
  void clear();
  // After a load, which leaves the list sorted by FileName ascending: every row shown anew.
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

  // The column the rows are sorted by (-1: none) and the direction.
  int sortColumn() const { return sortColumn_; }
  bool sortAscending() const { return ascending_; }
  // Sorts by a column as a click on its header does: the same column again flips the
  // direction, another one sorts ascending; the current file stays current.
  void sortByColumn(int column);
  QLineEdit* pathBox() const { return pathBox_; }
  QLabel* statusLabel() const { return statusLabel_; }
  QMenu* contextMenu() const { return contextMenu_; }

 signals:
  // The selection is about to change while tracking is on: commit the pending edits of
  // the current row now.
  void aboutToChangeSelection();
  // Another row (or none, -1) became current: show it in the editor pages.
  void currentRowChanged(int row);
  // A context-menu item or a key of the list asked for a main-window command
  // (command_ids.h).
  void commandRequested(int command);
  // The context menu is about to open for the current row (or -1), after the ID3v1.1 list
  // showed that row again (currentRowChanged); the ID3v2.x list only redraws.
  void contextMenuOpening(int row);
  // The file of a row was renamed in place (or the rename failed and its Status says why);
  // the other list shows the same file, whose texts changed too.
  void renamedInPlace(int row, bool succeeded);

 private:
  // Turns tracking off for a while and back to what it was.
  class TrackingPause;

  void buildView();
  void setInitialWidths(int clientWidth);
  void connectTracking();
  void selectionAboutToChange();
  void selectionChanged();
  void inputEnded();
  void finishTrackedChange();
  // Selects `row` alone, focuses and shows it (none when -1), without tracking.
  void selectOnly(int row);
  void setCurrent(int row);
  void runMenuCommand(int command);
  void openContextMenu(const QPoint& globalPos);
  void findTypedName(const QString& text, int start);
  void afterRename(int row, bool succeeded);
  // The rows that match the filter, folding the rows' texts first when they are not yet.
  std::vector<int> matchingRows();
  // Makes the model show the rows that match the filter (every row when it has none).
  void showMatchingRows();
  // Selects the shown ones of these rows of the list, and makes the current row current
  // in the view again.
  void reselect(const std::vector<int>& rows);
  // The model's row of a list row, or -1.
  int shownRow(int row) const;

  Workspace& workspace_;
  ListKind list_;
  FileListModel* model_ = nullptr;
  FileListView* view_ = nullptr;
  TrackingSelectionModel* selection_ = nullptr;
  QLineEdit* pathBox_ = nullptr;
  QLabel* statusLabel_ = nullptr;
  QMenu* contextMenu_ = nullptr;
  int currentRow_ = -1;
  bool tracking_ = true;
  int sortColumn_ = -1;
  bool ascending_ = true;
  // One user action's selection changes: how deep in input events we are, whether the
  // coming change was announced, and whether a tracked change happened.
  int inputDepth_ = 0;
  bool announced_ = false;
  bool changed_ = false;
  // The filter as read, and the rows' texts folded for it (built when a filter is first on).
  ListFilter filter_;
  FilterTexts filterTexts_;
};

}  // namespace virelo::ui
