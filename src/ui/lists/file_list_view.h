// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QTableView>

namespace virelo::ui {

// The table of a file list with the list's own mouse and key rules. Every mouse or key
// event is bracketed by inputStarted()/inputEnded(), so that the selection changes one
// user action makes are announced once before and reported once after. A press below the
// last row selects nothing and makes no row current. Keys: Delete, Ctrl+Delete and
// Ctrl+Enter ask for commands; Enter and Escape alone do nothing; Ctrl+A selects every row
// by the list's rule; typed letters search the file names (typeAhead).
class FileListView : public QTableView {
  Q_OBJECT

 public:
  explicit FileListView(QWidget* parent = nullptr);
  using QTableView::edit;
  // Closes an open name editor without renaming.
  void cancelEditing();
  void keyboardSearch(const QString& search) override;

 signals:
  void inputStarted();
  void inputEnded();
  void commandKey(int command);
  void selectAllKey();
  // The letters typed so far and the row to search from.
  void typeAhead(const QString& text, int start);
  // The context menu was asked for, at this global position.
  void contextMenuWanted(const QPoint& globalPos);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  // Tells a screen reader of the change with QTableView's two events, found without
  // listing every cell of the change (selection_announcement.h).
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
  // Opens the name editor with the name selected without its ".mp3", as file managers do,
  // so that typing a new name keeps the extension.
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

 private:
  // Handles the keys of the list; false for any other key.
  bool handleListKey(QKeyEvent* event);
  // Shows a cell's whole text as a tip when the column cuts it.
  bool showLabelTip(const QPoint& viewportPos, const QPoint& globalPos);

  QElapsedTimer typeAheadClock_;
  QString typed_;
};

}  // namespace virelo::ui
