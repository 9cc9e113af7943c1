// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "operations/format_options.h"

class QCheckBox;
class QLineEdit;

namespace virelo::ui {

// The "File Rename" page: leading texts for small track numbers (at most three characters
// each, editable while "Use Leading Zeros" is ticked) and the bitrate and mode suffixes.
class FileRenamePage : public QWidget {
  Q_OBJECT

 public:
  explicit FileRenamePage(QWidget* parent = nullptr);

  void open(const FormatOptionsValues& values);
  // Writes the page's five options into `values`.
  void collect(FormatOptionsValues& values) const;

 signals:
  void modified();

 private:
  QCheckBox* useLeadingZeros_ = nullptr;
  QLineEdit* leadZero1_ = nullptr;
  QLineEdit* leadZero2_ = nullptr;
  QCheckBox* appendBitrate_ = nullptr;
  QCheckBox* appendMode_ = nullptr;
};

}  // namespace virelo::ui
