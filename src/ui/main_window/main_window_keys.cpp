// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's keys and focus: command keys before a box's own use of them, a text
// box's editing keys kept for its text, Escape, and the switch of the focus between the
// list and the editor page.
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>

#include "ui/lists/file_list_pane.h"
#include "ui/main_window/gui_reporter.h"
#include "ui/main_window/main_window.h"

namespace virelo::ui {

namespace {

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
    if (clearFilterOnEscape(focus)) return true;
    if (Contains(v1List_, focus) || Contains(v2List_, focus) || Contains(tabs_->currentWidget(), focus)) return true;
    cancelPath();
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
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

}  // namespace virelo::ui
