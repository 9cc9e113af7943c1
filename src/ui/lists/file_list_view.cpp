// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/lists/file_list_view.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolTip>

#include "operations/rename_in_place.h"
#include "ui/lists/selection_announcement.h"
#include "ui/main_window/command_ids.h"

namespace virelo::ui {

namespace {

// Brackets one user event, so that its selection changes count as one.
class InputScope {
 public:
  // The signal pair encloses all that the base handler does; copying is deleted so each signal
  // goes out once per scope.
  explicit InputScope(FileListView& view) : view_(view) { emit view_.inputStarted(); }
  ~InputScope() { emit view_.inputEnded(); }
  InputScope(const InputScope&) = delete;
  InputScope& operator=(const InputScope&) = delete;

 private:
  FileListView& view_;
};

bool IsEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

FileListView::FileListView(QWidget* parent) : QTableView(parent) {}

// Closes only an open editor, and without a commit, so the typed name never reaches the model.
void FileListView::cancelEditing() {
  if (state() != EditingState) return;
  if (QWidget* editor = indexWidget(currentIndex())) closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

void FileListView::mousePressEvent(QMouseEvent* event) {
  InputScope scope(*this);
  const bool plainPress = event->modifiers() == Qt::NoModifier;
  // A plain left or right press on no cell clears the current index and the selection inside the
  // same input scope, so no row stays current; with a modifier held the base handler alone
  // decides.
  const bool belowRows = !indexAt(event->position().toPoint()).isValid();
  if (belowRows && plainPress && (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)) {
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
  }
  QTableView::mousePressEvent(event);
}

void FileListView::mouseMoveEvent(QMouseEvent* event) {
  InputScope scope(*this);
  QTableView::mouseMoveEvent(event);
}

void FileListView::mouseReleaseEvent(QMouseEvent* event) {
  InputScope scope(*this);
  QTableView::mouseReleaseEvent(event);
}

void FileListView::mouseDoubleClickEvent(QMouseEvent* event) {
  InputScope scope(*this);
  QTableView::mouseDoubleClickEvent(event);
  if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid()) emit commandKey(kPlay);
}

bool FileListView::handleListKey(QKeyEvent* event) {
  // Dropping the keypad flag lets Ctrl with keypad Enter match Ctrl and play.
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  const int key = event->key();
  if (key == Qt::Key_Delete && mods == Qt::NoModifier) {
    emit commandKey(kDeleteFile);
  } else if (key == Qt::Key_Delete && mods == Qt::ControlModifier) {
    emit commandKey(kRemoveTags);
  } else if (IsEnterKey(key) && mods == Qt::ControlModifier) {
    emit commandKey(kPlay);
  } else if ((IsEnterKey(key) || key == Qt::Key_Escape) && mods == Qt::NoModifier) {
    // Neither runs anything here, and neither reaches the window around the list.
  } else if (event->matches(QKeySequence::SelectAll)) {
    emit selectAllKey();
  } else {
    return false;
  }
  event->accept();
  return true;
}

void FileListView::keyPressEvent(QKeyEvent* event) {
  InputScope scope(*this);
  // Keys handled above never reach QTableView; any other key, typed letters included, goes on to
  // it.
  if (!handleListKey(event)) QTableView::keyPressEvent(event);
}

// A new search starts after the current row, so that typing the same letter again moves
// on; letters typed in quick succession extend the text and search from the current row.
void FileListView::keyboardSearch(const QString& search) {
  if (search.isEmpty() || !model() || model()->rowCount() == 0) return;
  // Example: with row 4 current, typing a searches from row 5; b typed soon after searches ab from
  // row 4; with no row current both start at 0.
  const bool extending = typeAheadClock_.isValid() && typeAheadClock_.elapsed() < QApplication::keyboardInputInterval();
  typeAheadClock_.start();
  typed_ = extending ? typed_ + search : search;
  const int current = currentIndex().isValid() ? currentIndex().row() : -1;
  emit typeAhead(typed_, extending ? std::max(current, 0) : current + 1);
}

// Taking the focus does not make a row current; only the user's choice of a row does.
void FileListView::focusInEvent(QFocusEvent* event) {
  // Without a current row the item view's handler is skipped and only the scroll area's runs; the
  // viewport is repainted to show the focus change.
  if (currentIndex().isValid()) {
    QTableView::focusInEvent(event);
  } else {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
  }
}

void FileListView::contextMenuEvent(QContextMenuEvent* event) {
  QPoint globalPos = event->globalPos();
  // A menu asked for from the keyboard opens at the bottom-left of the current cell, or at the
  // viewport's top-left when no row is current, whose rect is not valid.
  if (event->reason() != QContextMenuEvent::Mouse) {
    const QRect rect = visualRect(currentIndex());
    const QPoint at = rect.isValid() ? rect.bottomLeft() : QPoint(0, 0);
    globalPos = viewport()->mapToGlobal(at);
  }
  // Accepted so it stops here; the listener of contextMenuWanted opens the menu.
  event->accept();
  emit contextMenuWanted(globalPos);
}

bool FileListView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  if (!QTableView::edit(index, trigger, event)) return false;
  if (auto* box = qobject_cast<QLineEdit*>(indexWidget(index))) {
    const std::string name = box->text().toStdString();
    // NameStemLength's result is a length in the UTF-8 std::string, while setSelection counts
    // UTF-16 units, so the stem is turned back into a QString and measured: in "é.mp3" the é is
    // two bytes but one unit.
    const auto stem = QString::fromStdString(name.substr(0, NameStemLength(name))).size();
    box->setSelection(0, static_cast<int>(stem));
  }
  return true;
}

void FileListView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  if (QAccessible::isActive()) AnnounceSelectionChange(*this, selected, deselected);
  // Skips QTableView's override, whose only work is the same two events.
  QAbstractItemView::selectionChanged(selected, deselected);
}

bool FileListView::viewportEvent(QEvent* event) {
  // Tip events are used up here: a cut cell shows its text, any other place hides the tip.
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    if (!showLabelTip(help->pos(), help->globalPos())) QToolTip::hideText();
    return true;
  }
  return QTableView::viewportEvent(event);
}

bool FileListView::showLabelTip(const QPoint& viewportPos, const QPoint& globalPos) {
  const QModelIndex index = indexAt(viewportPos);
  if (!index.isValid()) return false;
  const QString text = index.data(Qt::DisplayRole).toString();
  const QRect cell = visualRect(index);
  // The cell's margins take a few pixels of its width.
  const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
  // Example: a focus-frame margin of 1 gives 4 pixels, so a 100-pixel cell shows a tip only for
  // text wider than 96 pixels.
  if (fontMetrics().horizontalAdvance(text) <= cell.width() - margin) return false;
  QToolTip::showText(globalPos, text, viewport(), cell);
  return true;
}

}  // namespace virelo::ui
