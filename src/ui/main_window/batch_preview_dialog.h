// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

#include "operations/batch_plan.h"

class QCheckBox;
class QTableWidget;

namespace virelo::ui {

// The preview of a batch before it runs: a table of the files and what the batch would do
// to each ("Rename: a.mp3 → b.mp3", "ID3v2 Title: Old → New"), the files the batch would
// refuse marked with the reason, "Run" to go on (the dialog is accepted) and "Cancel" to
// leave every file as it is. "Always show this preview" is the setting of the command's
// group, as the user leaves it.
//
// Ids: table1310 (the changes), check1311 ("Always show this preview"), button1312 (Run),
// button1313 (Cancel), static1314 (the summary line).
class BatchPreviewDialog : public QDialog {
  Q_OBJECT

 public:
  BatchPreviewDialog(const BatchPlan& plan, const QString& command, bool alwaysShow, QWidget* parent = nullptr);

  bool alwaysShow() const;
  QTableWidget* table() const { return table_; }

  // "2 of 3 files would change. 1 file would be refused and stay as it is."
  static QString Summary(const BatchPlan& plan);

 private:
  void fillTable(const BatchPlan& plan);

  QTableWidget* table_ = nullptr;
  QCheckBox* alwaysShow_ = nullptr;
};

}  // namespace virelo::ui
