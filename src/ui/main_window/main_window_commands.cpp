// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's commands: each takes the values on screen into the operation context
// and calls the core operation that virelo-cli runs too.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QUrl>

#include "model/folder_loader.h"
#include "operations/batch_frame.h"
#include "operations/clean_filenames.h"
#include "operations/clean_id3v1_tags.h"
#include "operations/copy_tags.h"
#include "operations/correct_case_of_tags.h"
#include "operations/create_directories.h"
#include "operations/delete_files.h"
#include "operations/export_list.h"
#include "operations/list_rows.h"
#include "operations/remove_non_id3_tags.h"
#include "operations/remove_tags.h"
#include "operations/rename_files.h"
#include "operations/status_words.h"
#include "operations/sync_tags.h"
#include "operations/write_tags.h"
#include "platform/file_system.h"
#include "ui/main_window/external_actions.h"
#include "operations/format_options.h"
#include "operations/format_ticks.h"
#include "ui/lists/file_list_pane.h"
#include "ui/format_options/format_options_sheet.h"
#include "ui/widgets/full_text_combo_box.h"
#include "ui/main_window/gui_reporter.h"
#include "ui/editor/lyrics_page.h"
#include "ui/main_window/main_window.h"
#include "ui/editor/mpeg_info_panel.h"
#include "ui/main_window/open_folder_dialog.h"
#include "ui/editor/tag_page.h"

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

QString FolderOf(const std::string& path) { return QFileInfo(QString::fromStdString(path)).absolutePath(); }

}  // namespace

void MainWindow::runCommand(int id) {
  switch (id) {
    case kOpenDirectory: openDirectory(); break;
    case kRefresh: case kListRefresh: refreshList(); break;
    case kWriteTags: case kListWriteTags: writeTags(); break;
    case kRenameFile: renameFiles(); break;
    case kExit: cancelPath(); break;
    case kRemoveTags: case kListRemoveTags: runBatch([this] { RemoveTags(*ctx_); }, true); break;
    case kRemoveNonId3Tags: case kListRemoveNonId3Tags: runBatch([this] { RemoveNonID3Tags(*ctx_); }); break;
    case kCleanFilenames: case kListCleanFilenames: runBatch([this] { CleanFilenames(*ctx_); }, true); break;
    case kCorrectCaseOfTags: runBatch([this] { CorrectCaseOfTags(*ctx_); }); break;
    case kCleanId3v1Tags: runBatch([this] { CleanID3v1Tags(*ctx_); }); break;
    case kCreateDirectory: runBatch([this] { CreateFolders(*ctx_); }); break;
    case kCopyV1ToV2: case kListCopyV1ToV2: copyTags(CopyDirection::v1ToV2); break;
    case kCopyV2ToV1: case kListCopyV2ToV1: copyTags(CopyDirection::v2ToV1); break;
    case kSynchronize: case kListSynchronize: runBatch([this] { SyncTags(*ctx_); }); break;
    case kDeleteFile: deleteFiles(); break;
    case kExportData: exportData(ctx_->currentList()); break;
    case kListExportData: exportData(ctx_->currentList()); break;
    case kTabId3v1: tabs_->setCurrentIndex(0); break;
    case kTabId3v2: tabs_->setCurrentIndex(1); break;
    case kTabLyrics: tabs_->setCurrentIndex(2); break;
    case kSwitchFocus: switchFocus(); break;
    case kSelectAllFiles: currentListPane()->selectAllItems(); break;
    case kInvertFileSelection: currentListPane()->invertSelection(); break;
    case kCorrectCase: if (TagPage* p = currentTagPage()) p->correctCase(); break;
    case kEmptyFields: if (TagPage* p = currentTagPage()) p->empty(); break;
    case kSelectAllFields: if (TagPage* p = currentTagPage()) p->selectAll(); break;
    case kSelectNoFields: if (TagPage* p = currentTagPage()) p->selectNone(); break;
    case kInvertFields: if (TagPage* p = currentTagPage()) p->invert(); break;
    case kUseFilenameFormat: useFilenameFormat_->toggle(); break;
    case kUseDirFormat: useDirFormat_->toggle(); break;
    case kPlay: playCurrentFile(); break;
    case kOpenFileLocation: openFileLocation(); break;
    case kAbout: showAbout(); break;
    case kExportTagsOptions:
      runPreferences(ctx_->currentTab == Tab::id3v1 ? PreferencesPage::id3v1Export : PreferencesPage::id3v2Export);
      break;
    case kCorrectCaseOptions: runPreferences(PreferencesPage::correctCase); break;
    case kFormatOptions: formatOptions(); break;
    case kCopyTagsOptions: runPreferences(PreferencesPage::copyTags); break;
    case kPreferences: case kListPreferences:
      runPreferences(ctx_->currentTab == Tab::id3v1 ? PreferencesPage::id3v1Columns : PreferencesPage::id3v2Columns);
      break;
    case kEnqueue: enqueueFiles(); break;
    case kLookUpArtist: case kListLookUpArtist: lookUp(LookUpKind::artist); break;
    case kLookUpAlbum: case kListLookUpAlbum: lookUp(LookUpKind::album); break;
    case kLookUpTitle: case kListLookUpTitle: lookUp(LookUpKind::title); break;
    // Virelo's home page is its help page, shipped with the program.
    case kViewHomePage: case kHelpContents: showHelp(); break;
    default: break;
  }
}

void MainWindow::refreshList(bool openDirectory) {
  if (!idle()) return;
  ctx_->ready = false;
  loading_ = true;
  reporter_->resetCancel();
  for (FileListPane* pane : {v1List_, v2List_}) {
    pane->setTracking(false);
    pane->clear();
  }
  v1Page_->fillFromRow(workspace_, -1);
  v2Page_->fillFromRow(workspace_, -1);
  lyricsPage_->showLyrics(std::string());
  mpegPanel_->showRow(workspace_, ListKind::v1, -1);
  repaint();
  if (openDirectory) {
    reporter_->setStatusLine("Status: Finding Files...");
    reporter_->flush();
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  FolderLoader(workspace_, *reporter_, *this).LoadFolder();
  reporter_->flush();
  QApplication::restoreOverrideCursor();
  if (!openDirectory) {
    v1Page_->setIgnoreOnce();
    v2Page_->setIgnoreOnce();
  }
  for (FileListPane* pane : {v1List_, v2List_}) pane->setTracking(true);
  loading_ = false;
  ctx_->ready = true;
  reporter_->resetCancel();
}

void MainWindow::openDirectory() {
  if (!idle()) return;
  OpenFolderDialog dialog(QString::fromStdString(workspace_.currentFolder), workspace_.includeSubfolders, this);
  dialog.setObjectName(QStringLiteral("openDirectoryDialog"));
  const QStringList filters{QStringLiteral("MP3 File (*.mp3)")};
  dialog.setNameFilters(filters);
  const int filterIndex = settings_.openDialog.filterIndex;
  if (filterIndex >= 1 && filterIndex <= filters.size()) dialog.selectNameFilter(filters.at(filterIndex - 1));
  if (dialog.exec() != QDialog::Accepted) return;
  settings_.openDialog.filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
  workspace_.includeSubfolders = dialog.includeSubfolders();
  showLoadMode();
  const QString folder = dialog.chosenFolder();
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
  pane->tableView()->viewport()->update();
  showRow(pane->list(), pane->currentRow());
}

void MainWindow::writeTags() {
  // Only a write that ran makes the page ignore its marks once; a refused value or a busy
  // window keeps the user's edits pending.
  if (!runBatch([this] { WriteTags(*ctx_); }, true)) return;
  if (TagPage* page = currentTagPage()) page->setIgnoreOnce();
}

void MainWindow::renameFiles() {
  if (!idle()) return;
  if (useFilenameFormat_->isChecked() || useDirFormat_->isChecked()) {
    runBatch([this] { RenameFiles(*ctx_); }, true);
    return;
  }
  currentListPane()->tableView()->setFocus();
  currentListPane()->startRename();
}

void MainWindow::deleteFiles() {
  DesktopTrash trash(*reporter_);
  runBatch([this, &trash] { DeleteFiles(*ctx_, trash); });
}

void MainWindow::exportData(ListKind list) {
  if (!idle()) return;
  const auto stored = [this, list]() -> const ExportSettings& {
    return list == ListKind::v1 ? settings_.preferences.id3v1Export : settings_.preferences.id3v2Export;
  };
  if (stored().showPageFirst &&
      !runPreferences(list == ListKind::v1 ? PreferencesPage::id3v1Export : PreferencesPage::id3v2Export)) {
    return;
  }
  const QString name = list == ListKind::v1 ? QStringLiteral("Mp3 ID3v1.1 List.txt") : QStringLiteral("Mp3 ID3v2.x List.txt");
  QFileDialog dialog(this, QStringLiteral("Export Data"), QString::fromStdString(workspace_.currentFolder) + QLatin1Char('/') + name);
  dialog.setObjectName(QStringLiteral("exportDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("txt"));
  dialog.setNameFilters({QStringLiteral("Tab Delimited Text Files (*.txt)"), QStringLiteral("All Files (*)")});
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  repaint();
  ExportListData(workspace_, list, listPane(list)->selectedRows(), stored().columns,
                 dialog.selectedFiles().constFirst().toStdString(), *reporter_);
}

void MainWindow::copyTags(CopyDirection direction) {
  // With "bpromptcopy" the copy goes on only after the Copy Tags page was confirmed.
  runBatch([this, direction] {
    CopyTags(*ctx_, direction, [this] { return runPreferences(PreferencesPage::copyTags); });
  });
}

bool MainWindow::runPreferences(PreferencesPage start) {
  Settings current = settings_;
  current.id3v1Columns = v1List_->layout();
  current.id3v2Columns = v2List_->layout();
  PreferencesDialog dialog(current, start, this);
  dialog.setListClientWidths(v1List_->tableView()->viewport()->width(), v2List_->tableView()->viewport()->width());
  connect(&dialog, &PreferencesDialog::helpRequested, this, &MainWindow::showHelp);
  if (dialog.exec() != QDialog::Accepted) return false;
  const Settings& chosen = dialog.result();
  settings_.preferences = chosen.preferences;
  settings_.id3v1Columns = chosen.id3v1Columns;
  settings_.id3v2Columns = chosen.id3v2Columns;
  v1List_->applyLayout(chosen.id3v1Columns);
  v2List_->applyLayout(chosen.id3v2Columns);
  v1List_->setColours(chosen.preferences.id3v1Colours);
  v2List_->setColours(chosen.preferences.id3v2Colours);
  v1List_->tableView()->viewport()->update();
  v2List_->tableView()->viewport()->update();
  return true;
}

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

void MainWindow::loadFolder(const std::string& folder) {
  if (!idle()) return;
  workspace_.currentFolder = folder;
  refreshList(true);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (idle() && FolderOfDrop(event->mimeData())) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const std::optional<std::string> folder = FolderOfDrop(event->mimeData());
  if (!folder || !idle()) return;
  event->acceptProposedAction();
  // Loaded after the drop has ended, so that the source of the drag is not kept waiting.
  const std::string chosen = *folder;
  QMetaObject::invokeMethod(this, [this, chosen] { loadFolder(chosen); }, Qt::QueuedConnection);
}

void MainWindow::showAbout() {
  QMessageBox about(this);
  about.setWindowTitle(QStringLiteral("About Virelo"));
  about.setIconPixmap(windowIcon().pixmap(48, 48));
  about.setText(QStringLiteral("Virelo Version %1").arg(QStringLiteral(VIRELO_VERSION)));
  about.setInformativeText(QStringLiteral("An editor for the ID3 tags of MP3 files."));
  about.exec();
}

// --- formats ---------------------------------------------------------------------------

void MainWindow::fillFormatBoxes() {
  const auto fill = [](FullTextComboBox* box, const std::vector<std::string>& texts, int selected) {
    QStringList items;
    for (const std::string& text : texts) items.append(QString::fromStdString(text));
    box->setItems(items, selected);
  };
  fill(filenameFormats_, formats_.fileFormats, formats_.selectedFileFormat);
  fill(dirFormats_, formats_.dirFormats, formats_.selectedDirFormat);
}

void MainWindow::formatOptions() {
  FormatOptionsSheet sheet(FormatOptionsFrom(formats_, settings_.customFormat, lastPickedFolder_), *reporter_, this);
  if (sheet.exec() == QDialog::Accepted) {
    TakeOverFormatOptions(*ctx_, formats_, settings_.customFormat, sheet.values());
    lastPickedFolder_ = sheet.values().lastFolder;
    fillFormatBoxes();
    showPageFieldStates();
  }
  currentListPane()->tableView()->setFocus();
}

void MainWindow::loadFormats() {
  formats_ = LoadActiveFormats(settings_.customFormat, *reporter_);
  fillFormatBoxes();
  ctx_->formats.fileFormat = formats_.activeFileFormat;
  ctx_->formats.dirFormat = formats_.activeDirFormat;
  {
    const QSignalBlocker a(useFilenameFormat_);
    const QSignalBlocker b(useDirFormat_);
    useFilenameFormat_->setChecked(settings_.customFormat.useFilenameFormat);
    useDirFormat_->setChecked(settings_.customFormat.useDirFormat);
  }
  ctx_->formats.useFilenameFormat = useFilenameFormat_->isChecked();
  ctx_->formats.useDirFormat = useDirFormat_->isChecked();
  filenameFormats_->setEnabled(useFilenameFormat_->isChecked());
  dirFormats_->setEnabled(useDirFormat_->isChecked());
  actions_.at(kUseFilenameFormat)->setChecked(useFilenameFormat_->isChecked());
  actions_.at(kUseDirFormat)->setChecked(useDirFormat_->isChecked());
  connect(useFilenameFormat_, &QCheckBox::toggled, this, [this] { onUseFormat(FormatKind::filename); });
  connect(useDirFormat_, &QCheckBox::toggled, this, [this] { onUseFormat(FormatKind::directory); });
  connect(filenameFormats_, &QComboBox::activated, this, [this](int i) { onFormatChosen(FormatKind::filename, i); });
  connect(dirFormats_, &QComboBox::activated, this, [this](int i) { onFormatChosen(FormatKind::directory, i); });
}

QCheckBox* MainWindow::useFormatBox(FormatKind kind) const {
  return kind == FormatKind::filename ? useFilenameFormat_ : useDirFormat_;
}

void MainWindow::showPageFieldStates() {
  if (TagPage* page = currentTagPage()) page->showFieldStates();
}

// "Use Filename Format" or "Use Directory Format" was ticked or unticked.
void MainWindow::onUseFormat(FormatKind kind) {
  const bool ticked = useFormatBox(kind)->isChecked();
  (kind == FormatKind::filename ? filenameFormats_ : dirFormats_)->setEnabled(ticked);
  actions_.at(kind == FormatKind::filename ? kUseFilenameFormat : kUseDirFormat)->setChecked(ticked);
  SetUseFormat(*ctx_, kind, ticked);
  showPageFieldStates();
}

// Another entry of a format's drop-down list was chosen: it becomes the active format.
void MainWindow::onFormatChosen(FormatKind kind, int index) {
  if (index < 0) return;
  const QComboBox* box = kind == FormatKind::filename ? filenameFormats_ : dirFormats_;
  if (ChooseFormat(*ctx_, formats_, kind, index, box->itemText(index).toStdString())) showPageFieldStates();
}

}  // namespace virelo::ui
