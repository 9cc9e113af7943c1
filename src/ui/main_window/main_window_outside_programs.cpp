// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's commands that hand the selected files to other programs: the player,
// the file manager, a look-up page in the browser, and the help page.
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "operations/list_rows.h"
#include "operations/status_words.h"
#include "platform/file_system.h"
#include "ui/lists/file_list_pane.h"
#include "ui/main_window/external_actions.h"
#include "ui/main_window/gui_reporter.h"
#include "ui/main_window/main_window.h"

namespace virelo::ui {

namespace {

QString FolderOf(const std::string& path) { return QFileInfo(QString::fromStdString(path)).absolutePath(); }

}  // namespace

void MainWindow::playCurrentFile() {
  FileListPane* pane = currentListPane();
  if (!IsValidRow(workspace_, pane->list(), pane->currentRow())) {
    reporter_->message(std::string(kNoItemsSelectedMessage));
    return;
  }
  const std::string path = RowPath(workspace_, pane->list(), pane->currentRow());
  QString why;
  if (!OpenWithDesktop(QString::fromStdString(path), why)) {
    reporter_->message("Cannot play \"" + FileNameOf(path) + "\": " + why.toStdString());
  }
}

void MainWindow::showHelp() {
  QString failure;
  if (!OpenHelp(failure)) reporter_->message(failure.toStdString());
}

std::vector<int> MainWindow::selectedRowsOrMessage() {
  std::vector<int> rows = currentListPane()->selectedRows();
  if (rows.empty()) reporter_->message(std::string(kNoItemsSelectedMessage));
  return rows;
}

std::vector<std::string> MainWindow::selectedPathsOrMessage() {
  std::vector<std::string> paths;
  for (int row : selectedRowsOrMessage()) paths.push_back(RowPath(workspace_, ctx_->currentList(), row));
  return paths;
}

void MainWindow::openFileLocation() {
  // One folder window per selected file, in list order, as the user asked for each.
  for (const std::string& path : selectedPathsOrMessage()) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(FolderOf(path)));
  }
}

void MainWindow::enqueueFiles() {
  const std::vector<std::string> paths = selectedPathsOrMessage();
  if (paths.empty()) return;
  QString failure;
  if (!EnqueueFiles(settings_, paths, failure)) {
    reporter_->setStatusLine(failure.toStdString());
    reporter_->flush();
  }
}

void MainWindow::lookUp(LookUpKind kind) {
  const std::vector<int> rows = selectedRowsOrMessage();
  if (rows.empty()) return;
  const QUrl url = LookUpAddress(workspace_, ctx_->currentList(), rows.front(), kind, settings_);
  if (!url.isEmpty()) QDesktopServices::openUrl(url);
}

}  // namespace virelo::ui
