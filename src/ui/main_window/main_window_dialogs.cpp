// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's commands that open a dialog: the preferences, exporting a list to a
// tab-delimited text file, and About.
#include <QFileDialog>
#include <QMessageBox>
#include <QTableView>

#include "operations/export_list.h"
#include "operations/list_rows.h"
#include "settings/id3v1_encoding.h"
#include "ui/lists/file_list_pane.h"
#include "ui/main_window/gui_reporter.h"
#include "ui/main_window/main_window.h"

namespace virelo::ui {

// Does nothing while a load or a batch runs. When the stored settings ask for it, the export page
// of the preferences comes first, and cancelling it ends the export.
void MainWindow::exportData(ListKind list) {
  if (!idle()) return;
  // This is a lambda, not a reference, because runPreferences replaces settings_.preferences: the
  // columns must be read after that dialog has closed.
  const auto stored = [this, list]() -> const ExportSettings& {
    return list == ListKind::v1 ? settings_.preferences.id3v1Export : settings_.preferences.id3v2Export;
  };
  if (stored().showPageFirst &&
      !runPreferences(list == ListKind::v1 ? PreferencesPage::id3v1Export : PreferencesPage::id3v2Export)) {
    return;
  }
  // The suggested file lies in the current folder and is named after the list.
  const QString name = list == ListKind::v1 ? QStringLiteral("Mp3 ID3v1.1 List.txt") : QStringLiteral("Mp3 ID3v2.x List.txt");
  QFileDialog dialog(this, QStringLiteral("Export Data"), QString::fromStdString(workspace_.currentFolder) + QLatin1Char('/') + name);
  dialog.setObjectName(QStringLiteral("exportDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("txt"));
  dialog.setNameFilters({QStringLiteral("Tab Delimited Text Files (*.txt)"), QStringLiteral("All Files (*)")});
  // If the dialog is cancelled or no file is chosen, nothing is written.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  // Repaints the window before the export blocks the event loop, so the area the closed dialog
  // covered is drawn again.
  repaint();
  // Only the rows selected in that list are exported, in the columns of the stored export
  // settings.
  ExportListData(workspace_, list, listPane(list)->selectedRows(), stored().columns,
                 dialog.selectedFiles().constFirst().toStdString(), *reporter_);
}

// The dialog edits a copy. The copy takes the lists' current column layouts, so columns the user
// resized since the last save are shown as they are. Only on Accept are the preferences and the
// two column layouts copied back; the rest of the dialog's result is dropped. It returns false on
// cancel, which stops an export or a copy that asked first.
bool MainWindow::runPreferences(PreferencesPage start) {
  Settings current = settings_;
  current.id3v1Columns = v1List_->layout();
  current.id3v2Columns = v2List_->layout();
  PreferencesDialog dialog(current, start, this);
  dialog.setListClientWidths(v1List_->tableView()->viewport()->width(), v2List_->tableView()->viewport()->width());
  connect(&dialog, &PreferencesDialog::helpRequested, this, &MainWindow::showHelp);
  if (dialog.exec() != QDialog::Accepted) return false;
  const Settings& chosen = dialog.result();
  // Compared before settings_ is overwritten; otherwise the old encoding would be lost.
  const bool encodingChanged = chosen.preferences.id3v1Encoding != settings_.preferences.id3v1Encoding;
  settings_.preferences = chosen.preferences;
  settings_.id3v1Columns = chosen.id3v1Columns;
  settings_.id3v2Columns = chosen.id3v2Columns;
  v1List_->applyLayout(chosen.id3v1Columns);
  v2List_->applyLayout(chosen.id3v2Columns);
  v1List_->setColours(chosen.preferences.id3v1Colours);
  v2List_->setColours(chosen.preferences.id3v2Colours);
  v1List_->tableView()->viewport()->update();
  v2List_->tableView()->viewport()->update();
  if (encodingChanged) useID3v1Encoding();
  return true;
}

void MainWindow::useID3v1Encoding() {
  // An empty string means the new code page was taken up.
  const std::string failure = UseID3v1Encoding(settings_.preferences.id3v1Encoding);
  if (!failure.empty()) {
    reporter_->message(failure + "; the texts of ID3v1 tags are read and written as before.");
    return;
  }
  // The lists show the texts as read in the old code page: they are read again once the
  // command that opened the preferences (an export or a copy) has finished.
  if (initialised_ && RowCount(workspace_, ListKind::v1) > 0)
    QMetaObject::invokeMethod(this, [this] { refreshList(); }, Qt::QueuedConnection);
}

void MainWindow::showAbout() {
  QMessageBox about(this);
  about.setWindowTitle(QStringLiteral("About Virelo"));
  about.setIconPixmap(windowIcon().pixmap(48, 48));
  about.setText(QStringLiteral("Virelo Version %1").arg(QStringLiteral(VIRELO_VERSION)));
  about.setInformativeText(QStringLiteral("An editor for the ID3 tags of MP3 files."));
  about.exec();
}

}  // namespace virelo::ui
