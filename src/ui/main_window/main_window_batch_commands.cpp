// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's commands that run a core operation over the selected files: the values
// on screen go into the operation context first, and the list shows the result after.
#include <QApplication>
#include <QCheckBox>
#include <QTableView>

#include "operations/copy_tags.h"
#include "operations/create_directories.h"
#include "operations/delete_files.h"
#include "operations/rename_files.h"
#include "operations/write_tags.h"
#include "ui/editor/tag_page.h"
#include "ui/lists/file_list_pane.h"
#include "ui/main_window/gui_reporter.h"
#include "ui/main_window/main_window.h"

namespace virelo::ui {

namespace {

// Deleted files go to the core's trash (the one virelo-cli uses), after the user said yes.
class DesktopTrash : public Trash {
 public:
  explicit DesktopTrash(Reporter& reporter) : reporter_(reporter) {}
  bool confirmMove(int count) override {
    return reporter_.confirm(count == 1 ? std::string("Move this file to the trash?")
                                        : "Move these " + std::to_string(count) + " files to the trash?");
  }

 private:
  Reporter& reporter_;
};

}  // namespace

bool MainWindow::runBatch(const std::function<void()>& operation, bool focusList) {
  if (!idle()) return false;
  if (!takeEditorValues()) return false;
  ctx_->selectedRows = currentListPane()->selectedRows();
  reporter_->resetCancel();
  batchRunning_ = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  operation();
  reporter_->flush();
  QApplication::restoreOverrideCursor();
  batchRunning_ = false;
  showUndoState();
  afterBatch();
  if (focusList) currentListPane()->tableView()->setFocus();
  if (closeAfterBatch_) {
    closeAfterBatch_ = false;
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
  }
  return true;
}

void MainWindow::afterBatch() {
  FileListPane* pane = currentListPane();
  applyListFilter(FoldedTexts::fresh);
  pane->tableView()->viewport()->update();
  showRow(pane->list(), pane->currentRow());
}

void MainWindow::writeTags() {
  // Only a write that ran makes the page ignore its marks once; a refused value, a busy
  // window or a cancelled preview keeps the user's edits pending.
  bool written = false;
  const bool ran = runBatch(
      [this, &written] {
        const bool fromNames = ctx_->currentTab != Tab::lyrics &&
                               (ctx_->formats.useFilenameFormat || ctx_->formats.useDirFormat);
        if (fromNames && !previewAccepted(settings_.preferences.previewTagsFromNames, QStringLiteral("Write Tags"),
                                          [this] { return PlanWriteTags(*ctx_); })) {
          return;
        }
        WriteTags(*ctx_);
        written = true;
      },
      true);
  if (!ran || !written) return;
  if (TagPage* page = currentTagPage()) page->setIgnoreOnce();
}

void MainWindow::createDirectories() {
  runBatch([this] {
    if (!ctx_->formats.useDirFormat ||
        previewAccepted(settings_.preferences.previewRenames, QStringLiteral("Create Directory"),
                        [this] { return PlanCreateFolders(*ctx_); })) {
      CreateFolders(*ctx_);
    }
  });
}

void MainWindow::renameFiles() {
  if (!idle()) return;
  if (useFilenameFormat_->isChecked() || useDirFormat_->isChecked()) {
    runBatch(
        [this] {
          if (previewAccepted(settings_.preferences.previewRenames, QStringLiteral("Rename Files"),
                              [this] { return PlanRenameFiles(*ctx_); })) {
            RenameFiles(*ctx_);
          }
        },
        true);
    return;
  }
  currentListPane()->tableView()->setFocus();
  currentListPane()->startRename();
}

void MainWindow::deleteFiles() {
  DesktopTrash trash(*reporter_);
  runBatch([this, &trash] { DeleteFiles(*ctx_, trash); });
}

void MainWindow::copyTags(CopyDirection direction) {
  // With "bpromptcopy" the copy goes on only after the Copy Tags page was confirmed.
  runBatch([this, direction] {
    CopyTags(*ctx_, direction, [this] { return runPreferences(PreferencesPage::copyTags); });
  });
}

}  // namespace virelo::ui
