// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/batch_preview_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/widgets/named_controls.h"

namespace virelo::ui {

namespace {

// Chooses the plural by count: 1 gives "1 file", 3 gives "3 files", 0 gives "0 files".
QString Files(int count) { return count == 1 ? QStringLiteral("1 file") : QStringLiteral("%1 files").arg(count); }

}  // namespace

// The total counts every planned file, refused ones included; with 5 files, 1 changing and 2
// refused it gives "1 of 5 files would change. 2 files would be refused and stay as they are."
QString BatchPreviewDialog::Summary(const BatchPlan& plan) {
  const int total = static_cast<int>(plan.files.size());
  QString text = QStringLiteral("%1 of %2 would change.").arg(plan.ChangingCount()).arg(Files(total));
  // The refused sentence is added only when at least one file is refused; the singular has its own
  // wording because "is" and "are" change too.
  if (const int refused = plan.RefusedCount(); refused > 0) {
    text += refused == 1 ? QStringLiteral(" 1 file would be refused and stay as it is.")
                         : QStringLiteral(" %1 would be refused and stay as they are.").arg(Files(refused));
  }
  return text;
}

BatchPreviewDialog::BatchPreviewDialog(const BatchPlan& plan, const QString& command, bool alwaysShow, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("previewDialog"));
  setWindowTitle(QStringLiteral("Preview of %1").arg(command));
  // The accessible name repeats the title, so it names the command being previewed.
  setAccessibleName(windowTitle());

  auto* summary = new QLabel(Summary(plan), this);
  summary->setObjectName(QStringLiteral("static1314"));
  // The summary's text is set once, so its accessible name set here stays in step with it.
  summary->setAccessibleName(summary->text());

  table_ = new QTableWidget(this);
  table_->setObjectName(QStringLiteral("table1310"));
  table_->setAccessibleName(QStringLiteral("The files and what %1 would change in each").arg(command));
  table_->setColumnCount(2);
  table_->setHorizontalHeaderLabels({QStringLiteral("File"), QStringLiteral("Change")});
  // The table only shows the plan; no cell can be edited.
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setTabKeyNavigation(false);  // Tab leaves the table for the buttons
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);
  // Filled before column 0 is sized, so resizeColumnToContents measures the real file paths.
  fillTable(plan);
  table_->resizeColumnToContents(0);

  // Starts with the caller's setting; alwaysShow() reads the box back after the dialog closes.
  alwaysShow_ = MakeCheckBox(this, 1311, QStringLiteral("Always show this preview"), alwaysShow);
  QPushButton* run = MakeButton(this, 1312, QStringLiteral("&Run"));
  QPushButton* cancel = MakeButton(this, 1313, QStringLiteral("Cancel"));
  // Run is the default button, so Enter accepts the dialog when nothing else takes the key.
  run->setDefault(true);
  connect(run, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(alwaysShow_);
  buttons->addStretch(1);
  buttons->addWidget(run);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(summary);
  layout->addWidget(table_, 1);
  layout->addLayout(buttons);
  resize(720, 420);
  // Focus starts in the table, so the keyboard lands on the list of changes first.
  table_->setFocus();
}

bool BatchPreviewDialog::alwaysShow() const { return alwaysShow_->isChecked(); }

void BatchPreviewDialog::fillTable(const BatchPlan& plan) {
  // Each call appends one row at the end of the table, which takes ownership of both new items.
  const auto addRow = [this](const std::string& path, const QString& change, bool refused) {
    const int row = table_->rowCount();
    table_->insertRow(row);
    auto* file = new QTableWidgetItem(QString::fromStdString(path));
    auto* what = new QTableWidgetItem(change);
    if (refused) {
      // Marked by more than its colour: the text starts with "ERROR:" as in the Status column.
      what->setForeground(Qt::darkRed);
      what->setToolTip(QStringLiteral("The batch would leave this file as it is."));
    }
    table_->setItem(row, 0, file);
    table_->setItem(row, 1, what);
  };
  // Each file gets one row per change, then one refused row with its status text when the outcome
  // is not OK, or a single "No change" row when it is OK with no changes; so every file fills at
  // least one row, and a refused file can show its changes too.
  for (const PlannedFile& planned : plan.files) {
    for (const std::string& change : planned.changes) addRow(planned.path, QString::fromStdString(change), false);
    if (!planned.outcome.IsOk()) {
      addRow(planned.path, QString::fromStdString(planned.outcome.GetStatusText()), true);
    } else if (planned.changes.empty()) {
      addRow(planned.path, QStringLiteral("No change"), false);
    }
  }
}

}  // namespace virelo::ui
