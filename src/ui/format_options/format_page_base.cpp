// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/format_options/format_page_base.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "formats/stored_formats.h"

namespace virelo::ui {

namespace {

// Caret positions: the core counts UTF-8 bytes, the box UTF-16 units.
int Utf16Offset(const std::string& text, std::size_t bytes) {
  // Decodes the first `bytes` bytes and counts UTF-16 units; for "é<Year>" a caret of 2 bytes
  // becomes 1, since "é" is two bytes in UTF-8 but one unit in UTF-16.
  return static_cast<int>(QString::fromUtf8(text.data(), static_cast<qsizetype>(bytes)).size());
}

// The reverse conversion: the first `units` UTF-16 units are encoded back to UTF-8 and counted, so
// for "é<" 2 units give 3 bytes.
std::size_t Utf8Offset(const QString& text, int units) { return text.left(units).toUtf8().size(); }

}  // namespace

FormatPageBase::FormatPageBase(const QString& kind, int editId, int listId, bool sortedSeparators,
                               QWidget* parent)
    : QWidget(parent) {
  // Construction finishes the shared controls, so a derived constructor can add its placeholders
  // to placeholderArea().
  build(kind, editId, listId, sortedSeparators);
}

void FormatPageBase::build(const QString& kind, int editId, int listId, bool sortedSeparators) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(buildComposeGroup(kind, editId, sortedSeparators));
  layout->addWidget(buildStoredGroup(kind, listId), 1);
  // textChanged fires for setText as well as typing, so text set by code also goes through
  // expansion and emits modified.
  connect(box_, &QLineEdit::textChanged, this, &FormatPageBase::onTextChanged);
  box_->installEventFilter(this);
}

// Clicking a placeholder or separator button takes focus from the box; the selection is saved on
// FocusOut so insertText can put it back. FocusIn clears it, with -1 meaning nothing saved.
bool FormatPageBase::eventFilter(QObject* watched, QEvent* event) {
  if (watched == box_ && event->type() == QEvent::FocusOut) {
    savedSelectionStart_ = box_->selectionStart();
    savedSelectionLength_ = box_->selectionLength();
  } else if (watched == box_ && event->type() == QEvent::FocusIn) {
    savedSelectionStart_ = -1;
  }
  return QWidget::eventFilter(watched, event);
}

QWidget* FormatPageBase::buildComposeGroup(const QString& kind, int editId, bool sortedSeparators) {
  auto* group = new QGroupBox(QStringLiteral("Create/Edit %1 Format").arg(kind), this);
  auto* layout = new QVBoxLayout(group);
  box_ = new QLineEdit(group);
  box_->setObjectName(QStringLiteral("edit%1").arg(editId));
  box_->setAccessibleName(QStringLiteral("%1 format").arg(kind));
  layout->addWidget(box_);
  placeholders_ = new QGridLayout;
  layout->addLayout(placeholders_);

  auto* row = new QHBoxLayout;
  separator_ = new QComboBox(group);
  separator_->setObjectName(QStringLiteral("combo1097"));
  separator_->setEditable(true);
  // Controls where a separator typed into the editable combo is inserted: alphabetically or at the
  // bottom.
  separator_->setInsertPolicy(sortedSeparators ? QComboBox::InsertAlphabetically : QComboBox::InsertAtBottom);
  separator_->addItems({QStringLiteral(" - "), QStringLiteral("("), QStringLiteral(")"), QStringLiteral("{"),
                        QStringLiteral("}")});
  separator_->setCurrentText(QStringLiteral(" - "));
  auto* label = new QLabel(QStringLiteral("Se&parator:"), group);
  label->setBuddy(separator_);
  separator_->setAccessibleName(QStringLiteral("Separator"));
  // The combo's line edit gets the same accessible name because that is where the text is typed.
  separator_->lineEdit()->setAccessibleName(separator_->accessibleName());  // where it is typed
  QPushButton* addSeparator = MakeButton(this, 1100, QStringLiteral("Add &Separator"));
  QPushButton* storeButton = MakeButton(this, 1101, QStringLiteral("Store &Format"));
  QPushButton* empty = MakeButton(this, 1102, QStringLiteral("E&mpty"));
  row->addWidget(label);
  row->addWidget(separator_, 1);
  row->addWidget(addSeparator);
  row->addStretch();
  row->addWidget(storeButton);
  row->addWidget(empty);
  layout->addLayout(row);

  // Inserts whatever the combo shows, including a separator typed in but not yet added to its
  // list.
  connect(addSeparator, &QPushButton::clicked, this, [this] { insertText(separator_->currentText()); });
  connect(storeButton, &QPushButton::clicked, this, [this] {
    // Stores first; the page-specific hook runs even when the store was refused.
    storeFormat();
    afterStoreClicked();
  });
  connect(empty, &QPushButton::clicked, this, &FormatPageBase::onEmpty);
  return group;
}

QWidget* FormatPageBase::buildStoredGroup(const QString& kind, int listId) {
  const QString title = QStringLiteral("Stored %1 Formats").arg(kind);
  auto* group = new QGroupBox(title, this);
  auto* layout = new QHBoxLayout(group);
  list_ = new QListWidget(group);
  list_->setObjectName(QStringLiteral("list%1").arg(listId));
  list_->setAccessibleName(title);
  layout->addWidget(list_, 1);
  auto* buttons = new QVBoxLayout;
  QPushButton* remove = MakeButton(this, 1104, QStringLiteral("&Delete Format"));
  QPushButton* edit = MakeButton(this, 1103, QStringLiteral("&Edit Format"));
  QPushButton* up = MakeButton(this, 1049, QStringLiteral("Move &up"));
  QPushButton* down = MakeButton(this, 1061, QStringLiteral("Move D&own"));
  for (QPushButton* button : {remove, edit, up, down}) buttons->addWidget(button);
  buttons->addStretch();
  layout->addLayout(buttons);

  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    // Row -1 arrives when the list is emptied or loses its current row; showEntries blocks these
    // signals, so only the user's choices load an entry.
    if (row >= 0) loadEntry(row);
  });
  connect(remove, &QPushButton::clicked, this, &FormatPageBase::onDelete);
  connect(edit, &QPushButton::clicked, this, &FormatPageBase::onEdit);
  connect(up, &QPushButton::clicked, this, [this] { onMove(true); });
  connect(down, &QPushButton::clicked, this, [this] { onMove(false); });
  return group;
}

// Chains the tab order from the box through the placeholder grid row by row, skipping empty cells;
// call it after all placeholders are placed.
void FormatPageBase::orderPlaceholderTabs() {
  QWidget* previous = box_;
  for (int row = 0; row < placeholders_->rowCount(); ++row) {
    for (int column = 0; column < placeholders_->columnCount(); ++column) {
      QLayoutItem* item = placeholders_->itemAtPosition(row, column);
      if (item == nullptr || item->widget() == nullptr) continue;
      setTabOrder(previous, item->widget());
      previous = item->widget();
    }
  }
}

void FormatPageBase::showStartValues(const std::vector<std::string>& stored, const std::string& format) {
  committedFormat_ = format;
  committedList_ = stored;
  // An empty list gets no selection; otherwise the row of `format`, as FindStoredFormat reports
  // it, is selected.
  showEntries(stored, stored.empty() ? -1 : FindStoredFormat(stored, format));
  // Setting the text emits textChanged, which runs expansion and emits modified; callers that want
  // no change recorded must allow for this.
  setBoxText(format, format.size());
  box_->setFocus();
}

void FormatPageBase::onTextChanged() {
  // setBoxText inside expansion fires textChanged again; the flag stops that nested call from
  // expanding a second time.
  if (expanding_) return;
  const QString text = box_->text();
  // The core works in UTF-8 byte offsets, so the caret is converted before expansion and converted
  // back inside setBoxText.
  const FormatBoxEdit edit = expand(text.toStdString(), Utf8Offset(text, box_->cursorPosition()));
  if (edit.changed) {
    expanding_ = true;
    setBoxText(edit.text, edit.caret);
    expanding_ = false;
    // Called after the new text is in the box, so the derived page sees the finished edit.
    afterTyping(edit);
    box_->setFocus();
  }
  emit modified();
}

void FormatPageBase::insertText(const QString& text) {
  // The saved selection is restored only when the box lost focus, so insert() replaces the text
  // the user had selected before clicking a button.
  if (!box_->hasFocus() && savedSelectionStart_ >= 0)
    box_->setSelection(savedSelectionStart_, savedSelectionLength_);
  savedSelectionStart_ = -1;
  box_->insert(text);
  box_->setFocus();
}

void FormatPageBase::setBoxText(const std::string& text, std::size_t caret) {
  box_->setText(QString::fromStdString(text));
  box_->setCursorPosition(Utf16Offset(text, caret));
}

std::string FormatPageBase::boxText() const { return box_->text().toStdString(); }

std::vector<std::string> FormatPageBase::entries() const {
  std::vector<std::string> list;
  for (int row = 0; row < list_->count(); ++row) list.push_back(list_->item(row)->text().toStdString());
  return list;
}

// Selections made here load nothing: only the user's choice in the list loads a format.
void FormatPageBase::showEntries(const std::vector<std::string>& list, int selected) {
  // Blocking the list's signals keeps clear() and setCurrentRow() from triggering loadEntry.
  const QSignalBlocker block(list_);
  list_->clear();
  for (const std::string& text : list) list_->addItem(QString::fromStdString(text));
  // A row of -1 leaves no current row.
  list_->setCurrentRow(selected);
}

int FormatPageBase::selectedRow() const {
  const QList<QListWidgetItem*> selected = list_->selectedItems();
  // Uses the selected item, not the current row, so a list with nothing selected gives -1.
  return selected.isEmpty() ? -1 : list_->row(selected.front());
}

bool FormatPageBase::storeFormat() {
  // The list widget's entries are the working copy; store() may add or move entries in it and
  // returns the row to select.
  std::vector<std::string> list = entries();
  const std::optional<int> index = store(list, boxText());
  // On refusal neither the list widget nor the box is changed.
  if (!index) return false;
  showEntries(list, *index);
  list_->setFocus();
  return true;
}

bool FormatPageBase::commit() {
  if (!storeFormat()) return false;
  // The committed values are read back after storing, so they hold the list exactly as the store
  // left it.
  committedFormat_ = boxText();
  committedList_ = entries();
  // Lets the derived page copy its parsed format at the same moment as the format and list.
  snapshotParsed();
  return true;
}

void FormatPageBase::onEmpty() {
  setBoxText("", 0);
  afterEmpty();
  box_->setFocus();
}

// DeleteStoredFormat returns the row to select next, or a negative value when the list is now
// empty.
void FormatPageBase::onDelete() {
  std::vector<std::string> list = entries();
  const int row = selectedRow();
  if (row < 0) return;
  const int next = DeleteStoredFormat(list, row);
  showEntries(list, next);
  if (next >= 0) {
    // The next entry is loaded into the box; with no entries left, the box is cleared and the page
    // resets its own state.
    loadEntry(next);
  } else {
    setBoxText("", 0);
    afterLastDeleted();
  }
  emit modified();
}

void FormatPageBase::onEdit() {
  std::vector<std::string> list = entries();
  const int row = selectedRow();
  if (row < 0) return;
  // Removes the selected entry from the list and leaves the box text as it is, with nothing
  // selected.
  list.erase(list.begin() + row);
  showEntries(list, -1);
  box_->setFocus();
  emit modified();
}

void FormatPageBase::onMove(bool up) {
  std::vector<std::string> list = entries();
  const int row = selectedRow();
  if (row < 0) return;
  // The move helpers return the row where the entry ends up, which then stays selected.
  const int moved = up ? MoveStoredFormatUp(list, row) : MoveStoredFormatDown(list, row);
  showEntries(list, moved);
  emit modified();
}

}  // namespace virelo::ui
