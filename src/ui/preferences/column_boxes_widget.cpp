// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/preferences/column_boxes_widget.h"

#include <algorithm>

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/preferences/preferences_page.h"

namespace virelo::ui {

namespace {

// The object name joins "list" with the id, so each box's name differs when the ids do;
// MultiSelection lets a plain click toggle an item, so several columns can be picked and moved at
// once.
QListWidget* MakeBox(QWidget* parent, int id, const QString& label) {
  auto* box = new QListWidget(parent);
  box->setObjectName(QStringLiteral("list%1").arg(id));
  box->setAccessibleName(label);
  box->setSelectionMode(QAbstractItemView::MultiSelection);
  return box;
}

// The buddy lets the label's mnemonic move the focus into its box.
QLabel* MakeLabel(QWidget* parent, const QString& text, QWidget* buddy) {
  auto* label = new QLabel(text, parent);
  label->setBuddy(buddy);
  return label;
}

// Reads back the column number kept in Qt::UserRole and the selection, row by row in the order
// shown; the item text is never read.
ColumnBox BoxOf(const QListWidget* box) {
  ColumnBox entries;
  for (int row = 0; row < box->count(); ++row) {
    const QListWidgetItem* item = box->item(row);
    entries.push_back({item->data(Qt::UserRole).toInt(), item->isSelected()});
  }
  return entries;
}

// The column number indexes ColumnNames(list), so every entry must hold a column of that list; an
// entry {3, true} shows name 3, already selected, so a moved group stays selected.
void FillBox(QListWidget* box, ListKind list, const ColumnBox& entries) {
  box->clear();
  const auto& names = ColumnNames(list);
  for (const BoxEntry& entry : entries) {
    auto* item = new QListWidgetItem(QString::fromStdString(names[static_cast<std::size_t>(entry.column)]), box);
    item->setData(Qt::UserRole, entry.column);
    item->setSelected(entry.selected);
  }
}

}  // namespace

// Labels sit in row 0, the boxes span rows 1 to 7 in columns 0 and 2, the buttons fill rows 1 to 6
// of column 1, the stretch in row 7 keeps them at the top, and the hint spans row 8.
ColumnBoxesWidget::ColumnBoxesWidget(ListKind list, ColumnBoxes boxes, const ColumnBoxTexts& texts, QWidget* parent)
    : QWidget(parent), list_(list) {
  auto* group = new QGroupBox(texts.title, this);
  group->setAccessibleName(texts.title);
  left_ = MakeBox(group, texts.leftId, texts.leftLabel);
  right_ = MakeBox(group, texts.rightId, texts.rightLabel);

  auto* grid = new QGridLayout(group);
  grid->addWidget(MakeLabel(group, texts.leftLabel, left_), 0, 0);
  grid->addWidget(MakeLabel(group, texts.rightLabel, right_), 0, 2);
  grid->addWidget(left_, 1, 0, 7, 1);
  grid->addWidget(right_, 1, 2, 7, 1);
  // Add moves from the right box to the left, Remove the other way; Up and Down reorder the left
  // box only.
  addButton(grid, 1, 1084, QStringLiteral("<<Add"), [](ColumnBoxes& b) { MoveSelected(b.right, b.left); });
  addButton(grid, 2, 1062, QStringLiteral("Remove>>"), [](ColumnBoxes& b) { MoveSelected(b.left, b.right); });
  addButton(grid, 3, 1085, QStringLiteral("<<Add All"), [](ColumnBoxes& b) { MoveAll(b.right, b.left); });
  addButton(grid, 4, 1063, QStringLiteral("Remove All>>"), [](ColumnBoxes& b) { MoveAll(b.left, b.right); });
  addButton(grid, 5, 1082, QStringLiteral("Up"), [](ColumnBoxes& b) { MoveSelectedUp(b.left); });
  QPushButton* down =
      addButton(grid, 6, 1083, QStringLiteral("Down"), [](ColumnBoxes& b) { MoveSelectedDown(b.left); });
  grid->setRowStretch(7, 1);
  auto* hint = new QLabel(texts.hint, group);
  hint->setWordWrap(true);
  grid->addWidget(hint, 8, 0, 1, 3);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(group);
  fill(boxes);
  // Runs after fill so sizeHintForRow has a row to measure.
  fitEveryColumn();
  setTabOrder(down, right_);  // left box, the buttons between, right box
}

// Height is the column count times one line plus both frames: 20 columns of 16 pixels with a
// 1-pixel frame give 322; with both boxes empty the font height stands in for a line.
void ColumnBoxesWidget::fitEveryColumn() {
  // Either box may come to hold every column of the list; each shows them all unscrolled.
  int lineHeight = 0;
  for (const QListWidget* box : {left_, right_}) {
    if (box->count() > 0) lineHeight = std::max(lineHeight, box->sizeHintForRow(0));
  }
  if (lineHeight <= 0) lineHeight = left_->fontMetrics().height();
  for (QListWidget* box : {left_, right_}) {
    box->setMinimumHeight(ColumnCount(list_) * lineHeight + 2 * box->frameWidth());
  }
}

// Each click reads the boxes as they are then, applies the core's move to that copy and refills
// both boxes, so the list widgets are the only state.
QPushButton* ColumnBoxesWidget::addButton(QGridLayout* grid, int row, int id, const QString& text,
                                          void (*move)(ColumnBoxes&)) {
  QPushButton* button = MakeButton(grid->parentWidget(), id, text);
  grid->addWidget(button, row, 1);
  connect(button, &QPushButton::clicked, this, [this, move] {
    ColumnBoxes current = boxes();
    move(current);
    fill(current);
  });
  return button;
}

ColumnBoxes ColumnBoxesWidget::boxes() const { return {BoxOf(left_), BoxOf(right_)}; }

void ColumnBoxesWidget::fill(const ColumnBoxes& boxes) {
  FillBox(left_, list_, boxes.left);
  FillBox(right_, list_, boxes.right);
}

}  // namespace virelo::ui
