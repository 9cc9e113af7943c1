// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <array>

#include "model/list_columns.h"
#include "model/workspace.h"

class QLabel;

namespace virelo::ui {

// The "MPEG info" panel: ten read-only texts of the current row's first MPEG frame.
class MpegInfoPanel : public QWidget {
  Q_OBJECT

 public:
  explicit MpegInfoPanel(QWidget* parent = nullptr);
  // Shows the MPEG texts of a row of a list; row -1 shows empty texts.
  void showRow(const Workspace& workspace, ListKind list, int row);

 private:
  void showValue(std::size_t index, const QString& text);

  // The value labels, in the order of the list columns FileSize ... Emphasis they show.
  std::array<QLabel*, 10> values_{};
};

}  // namespace virelo::ui
