// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's state: start-up values from the settings, the tab switch that carries
// the current file between the lists, the focus switch, showing a row in the editor, and
// saving every setting at the end.
#include <algorithm>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QScreen>
#include <QShowEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>

#include "model/row_index.h"
#include "operations/commit_edits.h"
#include "operations/format_ticks.h"
#include "operations/list_rows.h"
#include "operations/lyrics_tagging.h"
#include "settings/settings_file.h"
#include "ui/lists/file_list_pane.h"
#include "ui/main_window/gui_reporter.h"
#include "ui/editor/lyrics_page.h"
#include "ui/main_window/main_window.h"
#include "ui/editor/mpeg_info_panel.h"
#include "ui/editor/tag_page.h"

namespace virelo::ui {

namespace {

// The show states a placement stores, as the settings file holds them.
constexpr int kShowNormal = 1;
constexpr int kShowMaximized = 3;

// The size of a first start (bounded by the screen): room for about twenty rows of the
// list above the editor.
constexpr int kFirstStartWidth = 1100;
constexpr int kFirstStartHeight = 800;

// The share of the split's height the lower area takes at most on a first start: the
// lists get the larger share.
constexpr int kLowerShareNumerator = 2;
constexpr int kLowerShareDenominator = 5;

bool Contains(QWidget* outer, QWidget* inner) { return inner != nullptr && (inner == outer || outer->isAncestorOf(inner)); }

// A control the user types text into: a line edit (also the one of an editable combo box
// or a spin box, whose key events reach it through its owner) or a multi-line text.
bool IsTextBox(QWidget* widget) {
  if (qobject_cast<QLineEdit*>(widget) != nullptr || qobject_cast<QAbstractSpinBox*>(widget) != nullptr ||
      qobject_cast<QPlainTextEdit*>(widget) != nullptr || qobject_cast<QTextEdit*>(widget) != nullptr) {
    return true;
  }
  const auto* combo = qobject_cast<QComboBox*>(widget);
  return combo != nullptr && combo->isEditable();
}

// The standard editing keys of a text box, as the desktop binds them: select all, undo and
// redo, the clipboard, deleting a word, and Home/End with their Shift and Ctrl forms.
bool IsTextEditingKey(const QKeyEvent& key) {
  static constexpr QKeySequence::StandardKey kEditingKeys[] = {
      QKeySequence::SelectAll,           QKeySequence::Undo,
      QKeySequence::Redo,                QKeySequence::Cut,
      QKeySequence::Copy,                QKeySequence::Paste,
      QKeySequence::DeleteStartOfWord,   QKeySequence::DeleteEndOfWord,
      QKeySequence::MoveToStartOfLine,   QKeySequence::MoveToEndOfLine,
      QKeySequence::SelectStartOfLine,   QKeySequence::SelectEndOfLine,
      QKeySequence::MoveToStartOfDocument, QKeySequence::MoveToEndOfDocument,
      QKeySequence::SelectStartOfDocument, QKeySequence::SelectEndOfDocument,
  };
  for (QKeySequence::StandardKey standard : kEditingKeys) {
    if (key.matches(standard)) return true;
  }
  return false;
}

}  // namespace

void MainWindow::applySettings() {
  workspace_.currentFolder = settings_.openDialog.loadedFolder;
  workspace_.includeSubfolders = settings_.openDialog.includeSubfolders;
  v1List_->applyLayout(settings_.id3v1Columns);
  v2List_->applyLayout(settings_.id3v2Columns);
  v1List_->setColours(settings_.preferences.id3v1Colours);
  v2List_->setColours(settings_.preferences.id3v2Colours);
}

void MainWindow::restorePlacement() {
  const WindowPlacement& p = settings_.placement;
  if (!p.isComplete()) {
    QSize first = sizeHint().expandedTo(QSize(kFirstStartWidth, kFirstStartHeight));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) first = first.boundedTo(screen->availableGeometry().size());
    resize(first.expandedTo(minimumSize()));
    return;
  }
  QRect frame(p.left, p.top, p.right - p.left, p.bottom - p.top);
  if (frame.width() < minimumWidth() || frame.height() < minimumHeight()) frame.setSize(frame.size().expandedTo(minimumSize()));
  // A placement from another screen layout is moved back onto the screen it overlaps most,
  // so that the window is never out of reach.
  QScreen* screen = QGuiApplication::screenAt(frame.center());
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen != nullptr) {
    const QRect available = screen->availableGeometry();
    if (frame.width() > available.width()) frame.setWidth(std::max(available.width(), minimumWidth()));
    if (frame.height() > available.height()) frame.setHeight(std::max(available.height(), minimumHeight()));
    if (!available.contains(frame)) {
      frame.moveLeft(std::clamp(frame.left(), available.left(), std::max(available.left(), available.right() - frame.width())));
      frame.moveTop(std::clamp(frame.top(), available.top(), std::max(available.top(), available.bottom() - frame.height())));
    }
  }
  setGeometry(frame);
  if (p.showState == kShowMaximized) setWindowState(windowState() | Qt::WindowMaximized);
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Once the window has its size, the split can be measured against it.
  if (!event->spontaneous() && !splitRestored_) {
    restoreSplit();
    splitRestored_ = true;
  }
}

void MainWindow::restoreSplit() {
  const QList<int> sizes = split_->sizes();
  const int total = sizes.value(0) + sizes.value(1);
  QWidget* lists = split_->widget(0);
  QWidget* lower = split_->widget(1);
  const int lowerMinimum = lower->minimumSizeHint().height();
  int wanted = settings_.placement.lowerHeight;
  if (wanted < 0) {
    // A first start: the lower area at its natural height, but never more than its share.
    wanted = std::min(lower->sizeHint().height(), total * kLowerShareNumerator / kLowerShareDenominator);
  }
  // The stored split of a taller window leaves the lists at least their smallest height.
  wanted = std::clamp(wanted, lowerMinimum, std::max(lowerMinimum, total - lists->minimumSizeHint().height()));
  split_->setSizes({total - wanted, wanted});
}

void MainWindow::storePlacement() {
  const QRect frame = isMaximized() || isMinimized() ? normalGeometry() : geometry();
  WindowPlacement& p = settings_.placement;
  p.flags = 0;
  p.showState = isMaximized() ? kShowMaximized : kShowNormal;
  p.left = frame.left();
  p.top = frame.top();
  p.right = frame.left() + frame.width();
  p.bottom = frame.top() + frame.height();
  // A window that was never shown keeps the split it was given.
  if (splitRestored_) p.lowerHeight = split_->sizes().value(1, p.lowerHeight);
}

void MainWindow::saveSettings() {
  storePlacement();
  settings_.id3v1Columns = v1List_->layout();
  settings_.id3v2Columns = v2List_->layout();
  settings_.openDialog.loadedFolder = workspace_.currentFolder;
  settings_.openDialog.includeSubfolders = workspace_.includeSubfolders;
  settings_.currentTab = static_cast<int>(ctx_->currentTab);
  StoreActiveFormats(formats_, settings_.customFormat);
  settings_.customFormat.useFilenameFormat = useFilenameFormat_->isChecked();
  settings_.customFormat.useDirFormat = useDirFormat_->isChecked();
  settings_.id3v1TagBoxes = v1Page_->tagBoxes();
  settings_.id3v2TagBoxes = v2Page_->tagBoxes();
  try {
    SaveSettings(settings_, settingsPath_);
  } catch (...) {
    // A settings file that cannot be written is no reason to keep the user from leaving;
    // the next start reads what was saved before.
  }
}

void MainWindow::cancelPath() {
  reporter_->requestCancel();
  if (loading_) return;  // the load stops at its next file; the window stays
  if (batchRunning_) {
    // A batch stops after the file it is writing; the window closes once it has.
    closeAfterBatch_ = true;
    return;
  }
  close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (loading_ || batchRunning_) {
    reporter_->requestCancel();
    if (!loading_) closeAfterBatch_ = true;
    event->ignore();
    return;
  }
  if (!closing_) {
    // Leaving writes a half-typed edit of the current file as moving the selection does;
    // when that fails the user has read why and the window stays with the edit pending.
    if (!commitEdits(ctx_->currentList(), EditsOnFailure::keep)) {
      event->ignore();
      return;
    }
    closing_ = true;
    saveSettings();
  }
  event->accept();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || widget->window() != this) return QMainWindow::eventFilter(watched, event);
  if (event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    // A text box keeps its editing keys (Ctrl+A selects its text, Ctrl+Delete deletes a
    // word), so that a key meant for the text never runs a command on every file; the
    // box gets the key press even when it is read-only and does nothing with it.
    if (IsTextBox(widget) && IsTextEditingKey(*key)) {
      key->accept();
      return true;
    }
    // Every other command key comes before a box's own use of it (F3 writes the tags from
    // inside a box), except Escape and plain typing.
    const QKeySequence pressed(key->keyCombination());
    for (const auto& [id, act] : actions_) {
      if (act->isEnabled() && act->shortcuts().contains(pressed)) return true;
    }
    return false;
  }
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    if (loading_ || batchRunning_) {
      // A load stops at its next file, a batch after the file it is writing.
      reporter_->requestCancel();
      return true;
    }
    // The lists and the editor pages ignore Escape; on the window's own controls it leaves.
    QWidget* focus = QApplication::focusWidget();
    if (Contains(v1List_, focus) || Contains(v2List_, focus) || Contains(tabs_->currentWidget(), focus)) return true;
    cancelPath();
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

TagPage* MainWindow::currentTagPage() const {
  switch (ctx_->currentTab) {
    case Tab::id3v1: return v1Page_;
    case Tab::id3v2: return v2Page_;
    case Tab::lyrics: return nullptr;
  }
  return nullptr;
}

void MainWindow::selectTab(Tab tab) {
  const QSignalBlocker block(tabs_);
  tabs_->setCurrentIndex(static_cast<int>(tab));
}

void MainWindow::onTabChanged(int index) {
  if (index < 0 || index > 2) return;
  switchTab(static_cast<Tab>(index));
}

void MainWindow::switchTab(Tab newTab) {
  const Tab oldTab = ctx_->currentTab;
  // The page being left gets back the fields a format took away.
  GiveBackFormatFields(*ctx_);
  showPageFieldStates();
  if (oldTab == Tab::id3v1) {
    v1List_->hide();
  } else if (newTab == Tab::id3v1) {
    v2List_->hide();
  }
  if (oldTab == Tab::id3v1) carryCurrentFile(ListKind::v1, ListKind::v2);
  // From the ID3v1.1 tab to itself (start-up) the file goes there and back, so it stays.
  if (newTab == Tab::id3v1) carryCurrentFile(ListKind::v2, ListKind::v1);
  ctx_->currentTab = newTab;
  if (newTab == Tab::id3v1) {
    v1List_->show();
    showRow(ListKind::v1, v1List_->currentRow());
  } else {
    if (oldTab == Tab::id3v1) v2List_->show();
    showRow(ListKind::v2, v2List_->currentRow());
  }
  // The new page loses the fields the formats fill.
  TakeAwayFormatFields(*ctx_);
  showPageFieldStates();
}

void MainWindow::carryCurrentFile(ListKind from, ListKind to) {
  const int row = listPane(from)->currentRow();
  listPane(to)->makeCurrent(row < 0 ? -1 : FindRowByPath(workspace_, to, RowPath(workspace_, from, row)));
}

void MainWindow::showRow(ListKind list, int row) {
  mpegPanel_->showRow(workspace_, list, row);
  if (list == ListKind::v1) {
    v1Page_->fillFromRow(workspace_, row);
    return;
  }
  if (ctx_->currentTab == Tab::lyrics) {
    lyricsPage_->showLyrics(RowLyrics(workspace_, row));
  } else {
    v2Page_->fillFromRow(workspace_, row);
  }
}

bool MainWindow::takeEditorValues() {
  if (!v1Page_->takeValues()) return false;
  if (!v2Page_->takeValues()) return false;
  lyricsPage_->takeValues();
  return true;
}

bool MainWindow::commitEdits(ListKind list, EditsOnFailure onFailure) {
  if (!idle()) return true;
  FileListPane* pane = listPane(list);
  TagPage* page = list == ListKind::v1 ? v1Page_ : v2Page_;
  PendingEdits edits;
  if (!page->takeValues()) return false;
  if (list == ListKind::v2) lyricsPage_->takeValues();
  edits.pageModified = page->checkModified();
  if (list == ListKind::v2) edits.lyricsEdited = lyricsPage_->checkEdited();
  if (pane->selectedRows().empty()) {
    v1Page_->setModified(false);
    v2Page_->setModified(false);
  }
  const std::string failure = CommitEdits(*ctx_, pane->currentRow(), edits);
  if (failure.empty()) return true;
  reporter_->message(failure);
  if (onFailure == EditsOnFailure::keep) {
    if (edits.pageModified) page->keepModified();
    if (edits.lyricsEdited) lyricsPage_->keepEdited();
  }
  return false;
}

void MainWindow::switchFocus() {
  QWidget* focus = QApplication::focusWidget();
  QWidget* page = tabs_->currentWidget();
  QTableView* list = currentListPane()->tableView();
  const bool onList = focus == v1List_->tableView() || focus == v2List_->tableView();
  if (lastFocus_ != nullptr && !onList) {
    if (!(Contains(page, focus) && focus->isEnabled())) page->setFocus();
    lastFocus_ = QApplication::focusWidget();
    list->setFocus();
    return;
  }
  if (lastFocus_ != nullptr && onList) {
    if (!lastFocus_->isEnabled()) return;
    if (Contains(page, lastFocus_)) {
      lastFocus_->setFocus();
    } else if (page->isEnabled()) {
      page->setFocus();
    }
    return;
  }
  if (page->isEnabled()) {
    page->setFocus();
    if (QWidget* first = page->nextInFocusChain(); first != nullptr && !Contains(page, QApplication::focusWidget())) {
      first->setFocus();
    }
  } else {
    list->setFocus();
  }
  lastFocus_ = QApplication::focusWidget();
}

void MainWindow::connectPanes() {
  for (FileListPane* pane : {v1List_, v2List_}) {
    const ListKind list = pane->list();
    connect(pane, &FileListPane::aboutToChangeSelection, this, [this, list] { commitEdits(list); });
    connect(pane, &FileListPane::currentRowChanged, this, [this, list](int row) { showRow(list, row); });
    connect(pane, &FileListPane::commandRequested, this, [this](int id) { runCommand(id); });
    connect(pane, &FileListPane::renamedInPlace, this, [this, list](int row, bool) {
      // Both lists show the file's name and Status.
      const int other = RowOfSameFile(workspace_, list, row, list == ListKind::v1 ? ListKind::v2 : ListKind::v1);
      if (other >= 0) listPane(list == ListKind::v1 ? ListKind::v2 : ListKind::v1)->rowChanged(other);
      showRow(list, row);
    });
  }
  // A right click on a row of the ID3v2.x list shows it again before the menu opens (the
  // ID3v1.1 list has shown it already through its selection).
  connect(v2List_, &FileListPane::contextMenuOpening, this, [this](int row) {
    if (ctx_->currentTab == Tab::lyrics) {
      showRow(ListKind::v2, row);
    } else {
      mpegPanel_->showRow(workspace_, ListKind::v2, row);
    }
  });
  for (TagPage* page : {v1Page_, v2Page_}) {
    connect(page, &TagPage::writeTagsRequested, this, [this] { runCommand(kWriteTags); });
  }
  connect(tabs_, &QTabWidget::currentChanged, this, &MainWindow::onTabChanged);
}

void MainWindow::rowChanged(ListKind list, int row) { listPane(list)->rowChanged(row); }

void MainWindow::rowsRemoved(ListKind list, const std::vector<int>& rows) { listPane(list)->rowsRemoved(rows); }

void MainWindow::listRebuilt(ListKind list) { listPane(list)->reloaded(); }

}  // namespace virelo::ui
