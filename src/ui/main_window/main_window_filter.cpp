// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's filter above the lists: the current list shows only the files that
// match the typed text, the status line counts them, and a tab switch takes the filter to
// the list of the new tab.
#include <QLineEdit>

#include "ui/lists/file_list_pane.h"
#include "ui/lists/list_filter_bar.h"
#include "ui/main_window/gui_reporter.h"
#include "ui/main_window/main_window.h"

namespace virelo::ui {

void MainWindow::applyListFilter(FoldedTexts texts) {
  if (!idle()) return;
  FileListPane* pane = currentListPane();
  if (texts == FoldedTexts::fresh) pane->forgetFilterTexts();
  const ListFilter& filter = pane->setFilter(filterBar_->text().toStdString());
  filterBar_->showError(QString::fromStdString(filter.error));
  showFilterStatus();
}

void MainWindow::moveListFilter(ListKind from, ListKind to) {
  if (!idle()) return;
  FileListPane* target = listPane(to);
  // The file the tab switch carries over is chosen by the switch, not by the filter.
  const bool tracking = target->tracking();
  target->setTracking(false);
  const ListFilter& filter = target->setFilter(filterBar_->text().toStdString());
  target->setTracking(tracking);
  listPane(from)->setFilter(std::string());
  filterBar_->showError(QString::fromStdString(filter.error));
  showFilterStatus();
}

void MainWindow::showFilterStatus() {
  const FileListPane* pane = currentListPane();
  // A line a load or a batch wrote since is the one to come back when the filter is cleared.
  const bool oursShown = !filterLine_.isEmpty() && reporter_->statusLine() == filterLine_;
  if (!oursShown) statusBeforeFilter_ = reporter_->statusLine();
  if (!pane->filterActive()) {
    if (oursShown) {
      reporter_->setStatusLine(statusBeforeFilter_.toStdString());
      reporter_->flush();
    }
    filterLine_.clear();
    return;
  }
  const std::string line = "Status: " + std::to_string(pane->shownRowCount()) + " of " +
                           std::to_string(pane->listRowCount()) + " files shown";
  filterLine_ = QString::fromStdString(line);
  reporter_->setStatusLine(line);
  reporter_->flush();
}

bool MainWindow::clearFilterOnEscape(QWidget* focus) {
  if (focus != filterBar_->box()) return false;
  filterBar_->clear();
  return true;
}

}  // namespace virelo::ui
