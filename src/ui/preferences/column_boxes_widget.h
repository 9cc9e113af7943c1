// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

#include "model/list_columns.h"
#include "settings/column_boxes.h"

class QGridLayout;
class QListWidget;
class QPushButton;

namespace virelo::ui {

// The texts and ids of the two boxes of a column page.
struct ColumnBoxTexts {
  QString title;       // the group's title
  QString leftLabel;   // over the left box (the used columns)
  int leftId = 0;
  QString rightLabel;  // over the right box
  int rightId = 0;
  QString hint;        // the explanation under the boxes
};

// The two column boxes of an export or show/hide page with their six buttons "<<Add",
// "Remove>>", "<<Add All", "Remove All>>", "Up" and "Down". The boxes show column names;
// the moves are the core's (settings/column_boxes.h).
class ColumnBoxesWidget : public QWidget {
  Q_OBJECT

 public:
  ColumnBoxesWidget(ListKind list, ColumnBoxes boxes, const ColumnBoxTexts& texts, QWidget* parent = nullptr);

  // The boxes as shown, with the user's selection.
  ColumnBoxes boxes() const;

 private:
  QPushButton* addButton(QGridLayout* grid, int row, int id, const QString& text, void (*move)(ColumnBoxes&));
  void fill(const ColumnBoxes& boxes);
  void fitEveryColumn();

  ListKind list_;
  QListWidget* left_ = nullptr;
  QListWidget* right_ = nullptr;
};

}  // namespace virelo::ui
