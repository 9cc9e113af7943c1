// SPDX-License-Identifier: GPL-3.0-or-later
// Edit → Undo: the window's side of taking back the last batch. The core's journal records
// every batch; the menu item says which batch it takes back and is enabled only while
// there is one (also after a restart: the record is kept on disk).
#include <QAction>
#include <QApplication>
#include <QTableView>

#include "operations/undo_batch.h"
#include "operations/undo_journal.h"
#include "ui/lists/file_list_pane.h"
#include "ui/main_window/gui_reporter.h"
#include "ui/main_window/main_window.h"

namespace virelo::ui {

void MainWindow::showUndoState() {
  QAction* undo = action(kUndo);
  if (undo == nullptr) return;
  const bool possible = journal_->canUndo();
  const QString caption =
      possible ? QString::fromStdString(UndoCaption(journal_->undoableWord())) : QStringLiteral("Undo");
  undo->setText(QStringLiteral("&") + caption);
  undo->setProperty("accessibleName", caption);
  undo->setStatusTip(possible
                         ? caption + QStringLiteral(": gives the files of the last batch back their tags and names.")
                         : QStringLiteral("There is no batch that can be undone."));
  undo->setEnabled(possible);
}

void MainWindow::undoLastBatch() {
  if (!idle() || !journal_->canUndo()) return;
  batchRunning_ = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  UndoLastBatch(*ctx_, *journal_);
  reporter_->flush();
  QApplication::restoreOverrideCursor();
  batchRunning_ = false;
  showUndoState();
  afterBatch();
  currentListPane()->tableView()->setFocus();
}

}  // namespace virelo::ui
