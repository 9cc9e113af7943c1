// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include <QMainWindow>

#include "formats/active_formats.h"
#include "model/list_changes.h"
#include "model/workspace.h"
#include "operations/copy_tags.h"
#include "operations/format_ticks.h"
#include "operations/look_up_address.h"
#include "operations/operation_context.h"
#include "operations/batch_plan.h"
#include "settings/settings.h"
#include "ui/main_window/command_ids.h"
#include "ui/preferences/preferences_dialog.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTabWidget;

namespace virelo {
class UndoJournal;
}

namespace virelo::ui {

class FileListPane;
class GuiReporter;
class ListFilterBar;
class LyricsPage;
class FullTextComboBox;
class MpegInfoPanel;
class StatusLineGroup;
class TagPage;

// What the program was started with.
struct StartOptions {
  std::optional<std::string> settingsPath;  // --settings FILE
  std::optional<std::string> folder;        // a folder to load at start
};

// The main window: the two file lists above, the editor tabs lower left, the status line,
// MPEG info and format choice lower right, the command buttons along the bottom. A split
// the user can move lies between the lists and the lower area; the lists take the growth
// of the window. It owns the workspace and the operation context and routes every command
// to the core.
class MainWindow : public QMainWindow, private ListChanges {
  Q_OBJECT

 public:
  explicit MainWindow(const StartOptions& options = {}, QWidget* parent = nullptr);
  ~MainWindow() override;

  FileListPane* listPane(ListKind list) const;
  FileListPane* currentListPane() const;
  TagPage* tagPage(Tab tab) const;
  LyricsPage* lyricsPage() const { return lyricsPage_; }
  Workspace& workspace() { return workspace_; }
  OperationContext& context() { return *ctx_; }
  const Settings& settings() const { return settings_; }
  Tab currentTab() const { return ctx_->currentTab; }
  bool loading() const { return loading_; }
  // No load and no batch runs: the guarded commands may start.
  bool idle() const { return ctx_->ready && !batchRunning_ && !loading_; }
  QAction* action(CommandId id) const;
  // The status line as shown ("Status: 12 Files").
  QString statusLine() const;

  // Runs a command of the menu, the buttons, the keys or a list's context menu.
  void runCommand(int id);
  // Saves every setting into the settings file; a failure is not reported.
  void saveSettings();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Building the window.
  void buildWidgets();
  QWidget* buildListArea();
  QWidget* buildLowerArea();
  QWidget* buildEditorArea();
  QWidget* buildSideArea();
  QWidget* buildButtonRow();
  void buildActions();
  void buildMenus();
  QAction* makeAction(CommandId id, const QString& text, const QList<QKeySequence>& keys = {});
  void connectPanes();

  // Start-up and shut-down.
  void applySettings();
  void loadFormats();
  void restorePlacement();
  void storePlacement();
  // Puts the split where the settings left it, or gives the lists the larger share.
  void restoreSplit();
  void cancelPath();

  // Tabs, focus, rows.
  void onTabChanged(int index);
  void switchTab(Tab newTab);
  // The file current in one list becomes the current row of the other (none when the
  // first has none), found by the user's search by path, as a tab switch carries it.
  void carryCurrentFile(ListKind from, ListKind to);
  void selectTab(Tab tab);
  void switchFocus();
  void showRow(ListKind list, int row);
  // Writes the pending edits of the list's current file (the core's CommitEdits); false
  // when a value was refused or the write failed, after the user was told why. With
  // `keep`, failed edits stay pending for the next commit.
  enum class EditsOnFailure { drop, keep };
  bool commitEdits(ListKind list, EditsOnFailure onFailure = EditsOnFailure::drop);
  bool takeEditorValues();
  TagPage* currentTagPage() const;

  // Formats.
  void formatOptions();
  void fillFormatBoxes();
  QCheckBox* useFormatBox(FormatKind kind) const;
  // Shows the current editor page's fields as the core left them.
  void showPageFieldStates();
  void onUseFormat(FormatKind kind);
  void onFormatChosen(FormatKind kind, int index);

  // Commands.
  void refreshList(bool openDirectory = false);
  void loadFolder(const std::string& folder);
  void openDirectory();
  // The Refresh command (F5) names the load mode: with or without the subfolders.
  void showLoadMode();
  // Runs a guarded command's operation; false when it did not run (busy, or a value on the
  // editor pages was refused).
  bool runBatch(const std::function<void()>& operation, bool focusList = false);
  // Inside a batch's operation: when `show` (the command group's preview setting) is on,
  // shows the preview that `plan` makes of the batch and answers whether the user chose
  // Run; `show` takes the dialog's "Always show this preview". A plan the command refuses
  // (its message was shown) or one with no file does not run. With `show` off: true.
  bool previewAccepted(bool& show, const QString& command, const std::function<BatchPlan()>& plan);
  void createDirectories();
  void writeTags();
  void renameFiles();
  void deleteFiles();
  void exportData(ListKind list);
  void copyTags(CopyDirection direction);
  // The front cover of the selected files (main_window_pictures.cpp).
  void connectCoverPanel();
  void showCoversSoon();
  void showCovers();
  void setFrontCover();
  void setFrontCoverFrom(const QString& picture);
  void extractFrontCovers();
  void removeFrontCovers();
  void afterBatch();
  // Edit → Undo: takes back the last batch; its menu item names what it undoes.
  void undoLastBatch();
  void showUndoState();
  void playCurrentFile();
  // Opens the help page, or tells the user what failed and why.
  void showHelp();
  void enqueueFiles();
  void lookUp(LookUpKind kind);
  // The current list's selected rows (paths); with none, the user is told so.
  std::vector<int> selectedRowsOrMessage();
  std::vector<std::string> selectedPathsOrMessage();
  void openFileLocation();
  void showAbout();
  bool runPreferences(PreferencesPage start);
  // Makes the setting "ID3v1Encoding" the code page of ID3v1 texts, and reads the loaded
  // lists again in it; a name iconv does not know is told and changes nothing.
  void useID3v1Encoding();

  // The filter above the lists: the current list shows the files that match the typed
  // text; the status line says how many while it narrows the list.
  // Not while a load or a batch runs: the filter applies when it ends. After a batch the
  // rows' texts are folded afresh.
  enum class FoldedTexts { kept, fresh };
  void applyListFilter(FoldedTexts texts = FoldedTexts::kept);
  void moveListFilter(ListKind from, ListKind to);
  void showFilterStatus();
  // Escape in the filter box clears it; false when the focus is elsewhere.
  bool clearFilterOnEscape(QWidget* focus);

  // ListChanges: rows the core changed.
  void rowChanged(ListKind list, int row) override;
  void rowsRemoved(ListKind list, const std::vector<int>& rows) override;
  void listRebuilt(ListKind list) override;

  std::string settingsPath_;
  Settings settings_;
  Workspace workspace_;
  std::unique_ptr<GuiReporter> reporter_;
  std::unique_ptr<OperationContext> ctx_;
  std::unique_ptr<UndoJournal> journal_;  // the record of the last batch, for Edit → Undo
  ActiveFormats formats_;
  std::string lastPickedFolder_;  // where the directory page's folder picker starts
  bool loading_ = false;
  bool initialised_ = false;
  bool closing_ = false;
  bool closeAfterBatch_ = false;
  bool batchRunning_ = false;
  bool splitRestored_ = false;
  bool coversDue_ = false;  // the cover panel is to be shown anew once events are through
  QWidget* lastFocus_ = nullptr;

  FileListPane* v1List_ = nullptr;
  FileListPane* v2List_ = nullptr;
  ListFilterBar* filterBar_ = nullptr;
  // The status line from before the filter narrowed the list, shown again when it is cleared.
  QString statusBeforeFilter_;
  // The status line the filter showed last ("Status: 3 of 12 files shown"), or empty.
  QString filterLine_;
  TagPage* v1Page_ = nullptr;
  TagPage* v2Page_ = nullptr;
  LyricsPage* lyricsPage_ = nullptr;
  MpegInfoPanel* mpegPanel_ = nullptr;
  QSplitter* split_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  StatusLineGroup* statusGroup_ = nullptr;
  QProgressBar* progressBar_ = nullptr;
  QLabel* percentLabel_ = nullptr;
  QCheckBox* useFilenameFormat_ = nullptr;
  QCheckBox* useDirFormat_ = nullptr;
  FullTextComboBox* filenameFormats_ = nullptr;
  FullTextComboBox* dirFormats_ = nullptr;
  std::map<int, QAction*> actions_;
  std::map<int, QPushButton*> buttons_;
};

}  // namespace virelo::ui
