// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's preview of a batch before it runs (Rename Files, Create Directory,
// Write Tags with a format), as the preview settings ask for it.
#include <QApplication>

#include "ui/main_window/batch_preview_dialog.h"
#include "ui/main_window/main_window.h"

namespace virelo::ui {

bool MainWindow::previewAccepted(bool& show, const QString& command, const std::function<BatchPlan()>& plan) {
  if (!show) return true;
  const BatchPlan planned = plan();
  if (planned.refused) return false;
  // No file to show: the command itself says why ("No items were selected!").
  if (planned.files.empty()) return true;
  // The batch's wait cursor does not belong over a dialog that waits for the user.
  QApplication::restoreOverrideCursor();
  BatchPreviewDialog dialog(planned, command, show, this);
  const bool run = dialog.exec() == QDialog::Accepted;
  show = dialog.alwaysShow();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  return run;
}

}  // namespace virelo::ui
