// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's menu and its keys. Every command is a QAction named "action<id>" whose
// shortcuts are the keys of the command table; the actions live on the window, so their
// keys work wherever the focus is inside it.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "ui/main_window/main_window.h"

namespace virelo::ui {

namespace {

// Builds a Ctrl+key sequence from the main keyboard row; a key on the number pad does not match
// it, because its event also carries the keypad modifier.
QKeySequence Ctrl(Qt::Key key) { return QKeySequence(QKeyCombination(Qt::ControlModifier, key)); }
// The number pad form of a Ctrl key, listed next to Ctrl(...) so that both Ctrl+1 on the top row
// and Ctrl+1 on the pad switch the tab, and Ctrl+Enter on the pad plays.
QKeySequence CtrlPad(Qt::Key key) { return QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, key)); }

}  // namespace

// Each command's action is stored in actions_ under its id, e.g. id 7 is named "action7";
// eventFilter reads these stored shortcuts so that an enabled command key wins over a text box's
// own use of it.
QAction* MainWindow::makeAction(CommandId id, const QString& text, const QList<QKeySequence>& keys) {
  auto* act = new QAction(text, this);
  act->setObjectName(QStringLiteral("action%1").arg(static_cast<int>(id)));
  // With no keys the action gets no shortcut and is reached through its menu item only.
  if (!keys.isEmpty()) {
    act->setShortcuts(keys);
    act->setShortcutContext(Qt::WindowShortcut);
  }
  // Added to the window itself, the shortcut works whether or not its menu is open.
  addAction(act);
  // The id is captured by value, so each action runs its own command when triggered from the menu
  // or its key.
  connect(act, &QAction::triggered, this, [this, id] { runCommand(id); });
  actions_[id] = act;
  return act;
}

// Must run before buildMenus, which looks every listed id up in actions_ with at().
void MainWindow::buildActions() {
  makeAction(kOpenDirectory, QStringLiteral("&Open Directory..."), {Ctrl(Qt::Key_O)});
  makeAction(kPlay, QStringLiteral("&Play"), {Ctrl(Qt::Key_Return), CtrlPad(Qt::Key_Enter)});
  makeAction(kEnqueue, QStringLiteral("En&queue in Player"), {Ctrl(Qt::Key_Q)});
  makeAction(kOpenFileLocation, QStringLiteral("Open File &Location"), {Ctrl(Qt::Key_L)});
  makeAction(kRenameFile, QStringLiteral("&Rename File"), {QKeySequence(Qt::Key_F2), Ctrl(Qt::Key_R)});
  makeAction(kDeleteFile, QStringLiteral("&Delete File"), {QKeySequence(Qt::Key_F9)});
  makeAction(kExit, QStringLiteral("&Exit"), {QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key_F4))});
  makeAction(kUndo, QStringLiteral("&Undo"), {Ctrl(Qt::Key_Z)});
  // F3 is the example eventFilter gives of a command key that still writes the tags while the
  // focus is inside a box.
  makeAction(kWriteTags, QStringLiteral("&Write Tags"), {QKeySequence(Qt::Key_F3), Ctrl(Qt::Key_W)});
  // Inside a text box eventFilter keeps Ctrl+Delete for deleting a word; elsewhere it removes the
  // tags.
  makeAction(kRemoveTags, QStringLiteral("Re&move Tags"), {Ctrl(Qt::Key_Delete)});
  makeAction(kCorrectCase, QStringLiteral("Correct &Case"));
  makeAction(kEmptyFields, QStringLiteral("&Empty"));
  makeAction(kSelectAllFields, QStringLiteral("Select &All Fields"));
  makeAction(kSelectNoFields, QStringLiteral("Select &None of the Fields"));
  makeAction(kInvertFields, QStringLiteral("&Invert Field Selection"));
  // Ctrl+A likewise selects a text box's text when one has the focus, and every file only
  // elsewhere.
  makeAction(kSelectAllFiles, QStringLiteral("Select All Files"), {Ctrl(Qt::Key_A)});
  makeAction(kInvertFileSelection, QStringLiteral("Invert Selection"), {Ctrl(Qt::Key_I)});
  makeAction(kFilterFiles, QStringLiteral("&Filter Files"), {Ctrl(Qt::Key_F)});
  makeAction(kTabId3v1, QStringLiteral("ID3v&1.1"), {Ctrl(Qt::Key_1), CtrlPad(Qt::Key_1)});
  makeAction(kTabId3v2, QStringLiteral("ID3v&2.x"), {Ctrl(Qt::Key_2), CtrlPad(Qt::Key_2)});
  makeAction(kTabLyrics, QStringLiteral("&Lyrics"), {Ctrl(Qt::Key_3), CtrlPad(Qt::Key_3)});
  // Plain F4 switches the focus; Alt+F4 with its modifier is Exit, a separate combination.
  makeAction(kSwitchFocus, QStringLiteral("Switch Window Focus"), {QKeySequence(Qt::Key_F4)});
  makeAction(kRefresh, QStringLiteral("&Refresh"), {QKeySequence(Qt::Key_F5)});
  makeAction(kCopyV1ToV2, QStringLiteral("Copy ID3v1.1----> ID3v&2.x"), {QKeySequence(Qt::Key_F6)});
  makeAction(kCopyV2ToV1, QStringLiteral("Copy ID3v&1.1<---- ID3v2.x"), {QKeySequence(Qt::Key_F7)});
  makeAction(kSynchronize, QStringLiteral("&Synchronize Tags"), {QKeySequence(Qt::Key_F8)});
  makeAction(kCleanFilenames, QStringLiteral("Clean File&names"), {Ctrl(Qt::Key_N)});
  makeAction(kCorrectCaseOfTags, QStringLiteral("Correct Case of &Tags"), {Ctrl(Qt::Key_T)});
  makeAction(kCleanId3v1Tags, QStringLiteral("Clean ID3v1.1 Tags"), {Ctrl(Qt::Key_K)});
  makeAction(kCreateDirectory, QStringLiteral("&Create Directory"));
  makeAction(kExportData, QStringLiteral("&Export Data..."));
  makeAction(kLookUpArtist, QStringLiteral("&Artist"));
  makeAction(kLookUpAlbum, QStringLiteral("Al&bum"));
  makeAction(kLookUpTitle, QStringLiteral("&Title/Song"));
  makeAction(kRemoveNonId3Tags, QStringLiteral("Re&move All Non-ID3 Tags"), {QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Delete))});
  makeAction(kUseFilenameFormat, QStringLiteral("Use &Filename Format"))->setCheckable(true);
  makeAction(kUseDirFormat, QStringLiteral("Use &Directory Format"))->setCheckable(true);
  makeAction(kFormatOptions, QStringLiteral("Format &Options"));
  makeAction(kExportTagsOptions, QStringLiteral("&Export Tags Options"));
  makeAction(kCorrectCaseOptions, QStringLiteral("&Correct Case Options"));
  makeAction(kCopyTagsOptions, QStringLiteral("Copy &Tags Options"));
  makeAction(kPreferences, QStringLiteral("Program &Preferences..."));
  makeAction(kViewHomePage, QStringLiteral("&View HomePage"), {QKeySequence(Qt::Key_F1)});
  makeAction(kHelpContents, QStringLiteral("Virelo &Help"));
  makeAction(kAbout, QStringLiteral("&About Virelo"));
  // For example "&Open Directory..." gives the name "Open Directory...".
  for (auto& [id, act] : actions_) {
    // A screen reader reads the item's name without the "&" of its mnemonic.
    act->setProperty("accessibleName", act->text().remove(QLatin1Char('&')));
  }
}

void MainWindow::buildMenus() {
  // In each list, 0 adds a separator instead of an action, so no command may use 0 as its id.
  const auto add = [this](QMenu* menu, std::initializer_list<int> ids) {
    for (int id : ids) {
      if (id == 0) {
        menu->addSeparator();
      } else {
        menu->addAction(actions_.at(id));
      }
    }
  };
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  add(file, {kOpenDirectory, 0, kPlay, kEnqueue, kOpenFileLocation, 0, kRenameFile, kDeleteFile, 0, kExit});
  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  add(edit, {kUndo, 0, kWriteTags, kRemoveTags, 0, kCorrectCase, kEmptyFields, 0, kSelectAllFields, kSelectNoFields,
             kInvertFields, 0, kSelectAllFiles, kInvertFileSelection, kFilterFiles});
  QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
  add(view, {kTabId3v1, kTabId3v2, kTabLyrics, 0, kSwitchFocus, kRefresh});
  QMenu* tools = menuBar()->addMenu(QStringLiteral("&Tools"));
  add(tools, {kCopyV1ToV2, kCopyV2ToV1, kSynchronize, 0, kCleanFilenames, kCorrectCaseOfTags, kCleanId3v1Tags, 0,
              kCreateDirectory, kExportData});
  // The submenu is appended after Export Data, and the next add() puts a separator and Remove All
  // Non-ID3 Tags below it.
  QMenu* lookUp = tools->addMenu(QStringLiteral("&View Allmusic Info for"));
  // The object name lets the submenu be found by name.
  lookUp->setObjectName(QStringLiteral("menuLookUp"));
  add(lookUp, {kLookUpArtist, kLookUpAlbum, kLookUpTitle});
  add(tools, {0, kRemoveNonId3Tags});
  QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
  add(options, {kUseFilenameFormat, kUseDirFormat, 0, kFormatOptions, 0, kExportTagsOptions, kCorrectCaseOptions,
                kCopyTagsOptions, 0, kPreferences});
  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  add(help, {kViewHomePage, kHelpContents, kAbout});
  // The Format Options button runs the same command as its menu item; the button must already be
  // in buttons_, as at() is used to find it.
  connect(buttons_.at(kFormatOptions), &QPushButton::clicked, this, [this] { runCommand(kFormatOptions); });
}

}  // namespace virelo::ui
