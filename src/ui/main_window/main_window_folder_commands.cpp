// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's folder commands: choosing a folder, reading it (again) into the lists,
// and a folder dropped on the window.
#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>

#include "model/folder_loader.h"
#include "ui/editor/lyrics_page.h"
#include "ui/editor/mpeg_info_panel.h"
#include "ui/editor/tag_page.h"
#include "ui/lists/file_list_pane.h"
#include "ui/main_window/external_actions.h"
#include "ui/main_window/gui_reporter.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/open_folder_dialog.h"

namespace virelo::ui {

// While the load runs, ready is false and loading_ is true, so idle() is false. This keeps
// batches, the filter, drops and a second load out. Both lists stop tracking and are emptied, and
// the pages are cleared before the folder is read.
void MainWindow::refreshList(bool openDirectory) {
  if (!idle()) return;
  ctx_->ready = false;
  loading_ = true;
  reporter_->resetCancel();
  for (FileListPane* pane : {v1List_, v2List_}) {
    pane->setTracking(false);
    pane->clear();
  }
  // A row of -1 clears each editor page and the MPEG panel.
  v1Page_->fillFromRow(workspace_, -1);
  v2Page_->fillFromRow(workspace_, -1);
  lyricsPage_->showLyrics(std::string());
  mpegPanel_->showRow(workspace_, ListKind::v1, -1);
  // The window is drawn empty before LoadFolder blocks the event loop.
  repaint();
  if (openDirectory) {
    reporter_->setStatusLine("Status: Finding Files...");
    reporter_->flush();
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The load runs to its end inside this call; the window, as ListChanges, receives the rows the
  // loader builds.
  FolderLoader(workspace_, *reporter_, *this).LoadFolder();
  reporter_->flush();
  QApplication::restoreOverrideCursor();
  // Only a plain refresh makes both pages ignore their marks once; a newly opened folder does not.
  if (!openDirectory) {
    v1Page_->setIgnoreOnce();
    v2Page_->setIgnoreOnce();
  }
  for (FileListPane* pane : {v1List_, v2List_}) pane->setTracking(true);
  loading_ = false;
  ctx_->ready = true;
  // Cancel is reset again, so a cancel pressed during the load does not stop the next command.
  reporter_->resetCancel();
  // The filter typed while the folder loaded applies now.
  applyListFilter();
}

void MainWindow::openDirectory() {
  if (!idle()) return;
  OpenFolderDialog dialog(QString::fromStdString(workspace_.currentFolder), workspace_.includeSubfolders, this);
  dialog.setObjectName(QStringLiteral("openDirectoryDialog"));
  const QStringList filters{QStringLiteral("MP3 File (*.mp3)")};
  dialog.setNameFilters(filters);
  const int filterIndex = settings_.openDialog.filterIndex;
  // The stored index counts from 1. For example, 1 picks "MP3 File (*.mp3)", while 0 or any number
  // beyond the list leaves the dialog's default.
  if (filterIndex >= 1 && filterIndex <= filters.size()) dialog.selectNameFilter(filters.at(filterIndex - 1));
  if (dialog.exec() != QDialog::Accepted) return;
  // If the chosen filter is not in the list, indexOf gives -1, which is stored as 0.
  settings_.openDialog.filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
  workspace_.includeSubfolders = dialog.includeSubfolders();
  showLoadMode();
  const QString folder = dialog.chosenFolder();
  // An empty folder keeps the current folder, yet the refresh still runs.
  if (!folder.isEmpty()) workspace_.currentFolder = folder.toStdString();
  refreshList(true);
}

void MainWindow::showLoadMode() {
  const bool withSubfolders = workspace_.includeSubfolders;
  QAction* refresh = actions_.at(kRefresh);
  refresh->setText(withSubfolders ? QStringLiteral("&Refresh with Subfolders") : QStringLiteral("&Refresh"));
  refresh->setProperty("accessibleName", refresh->text().remove(QLatin1Char('&')));
  const QString tip = withSubfolders ? QStringLiteral("Read the folder and its subfolders again (F5)")
                                     : QStringLiteral("Read the folder again, without its subfolders (F5)");
  refresh->setToolTip(tip);
  buttons_.at(kRefresh)->setToolTip(tip);
}

void MainWindow::loadFolder(const std::string& folder) {
  if (!idle()) return;
  workspace_.currentFolder = folder;
  refreshList(true);
}

// A drag is accepted only while idle and only when FolderOfDrop finds a folder in its data.
void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (idle() && FolderOfDrop(event->mimeData())) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const std::optional<std::string> folder = FolderOfDrop(event->mimeData());
  // Idle is checked again, because a load or a batch may have started since the drag entered.
  if (!folder || !idle()) return;
  event->acceptProposedAction();
  // Loaded after the drop has ended, so that the source of the drag is not kept waiting.
  const std::string chosen = *folder;
  // The folder is captured by value, because the event's data is gone by the time the queued call
  // runs.
  QMetaObject::invokeMethod(this, [this, chosen] { loadFolder(chosen); }, Qt::QueuedConnection);
}

}  // namespace virelo::ui
