// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's front cover commands: the cover panel of the ID3v2.x page shows the
// current file's cover, and its buttons and drops run the core's cover batches on the
// selected files.
#include <QFileDialog>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QTableView>

#include "operations/cover_view.h"
#include "operations/front_cover.h"
#include "ui/editor/cover_panel.h"
#include "ui/editor/tag_page.h"
#include "ui/lists/file_list_pane.h"
#include "ui/main_window/main_window.h"

namespace virelo::ui {

void MainWindow::connectCoverPanel() {
  CoverPanel* panel = v2Page_->coverPanel();
  connect(panel, &CoverPanel::setRequested, this, &MainWindow::setFrontCover);
  connect(panel, &CoverPanel::extractRequested, this, &MainWindow::extractFrontCovers);
  connect(panel, &CoverPanel::removeRequested, this, &MainWindow::removeFrontCovers);
  connect(panel, &CoverPanel::pictureDropped, this, &MainWindow::setFrontCoverFrom);
  // Ctrl+A and Ctrl+click change the selection without another current row.
  connect(v2List_->tableView()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &MainWindow::showCoversSoon);
}

void MainWindow::showCoversSoon() {
  // A click changes the current row and the selection: the files are read once for both.
  if (coversDue_) return;
  coversDue_ = true;
  QMetaObject::invokeMethod(this, &MainWindow::showCovers, Qt::QueuedConnection);
}

void MainWindow::showCovers() {
  coversDue_ = false;
  if (loading_) return;
  v2Page_->coverPanel()->showCovers(ViewCovers(workspace_, v2List_->currentRow(), v2List_->selectedRows()));
}

void MainWindow::setFrontCover() {
  if (!idle()) return;
  QFileDialog dialog(this, QStringLiteral("Choose the Front Cover"), QString::fromStdString(settings_.openDialog.pictureFolder));
  dialog.setObjectName(QStringLiteral("coverDialog"));
  // Qt's own dialog, the same on every desktop (and one that scripts and tests can fill).
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters({QStringLiteral("JPEG and PNG Pictures (*.jpg *.jpeg *.png *.JPG *.JPEG *.PNG)"),
                         QStringLiteral("All Files (*)")});
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  setFrontCoverFrom(dialog.selectedFiles().constFirst());
}

void MainWindow::setFrontCoverFrom(const QString& picture) {
  if (!idle()) return;
  // The next choice starts in the folder of this picture.
  settings_.openDialog.pictureFolder = QFileInfo(picture).absolutePath().toStdString();
  runBatch([this, path = picture.toStdString()] { SetFrontCover(*ctx_, path); }, true);
}

void MainWindow::extractFrontCovers() {
  if (!idle()) return;
  QFileDialog dialog(this, QStringLiteral("Extract the Covers into a Folder"), QString::fromStdString(workspace_.currentFolder));
  dialog.setObjectName(QStringLiteral("extractCoverDialog"));
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  runBatch([this, folder = dialog.selectedFiles().constFirst().toStdString()] { ExtractFrontCovers(*ctx_, folder); },
           true);
}

void MainWindow::removeFrontCovers() {
  runBatch([this] { RemoveFrontCovers(*ctx_); }, true);
}

}  // namespace virelo::ui
