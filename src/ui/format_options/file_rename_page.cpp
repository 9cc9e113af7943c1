// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/format_options/file_rename_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "formats/leading_zeros.h"
#include "ui/widgets/named_controls.h"

namespace virelo::ui {

namespace {

// Builds a leading-text box named "edit<id>", limited to kLeadingZeroMaxChars characters and sized
// for five zeros plus a 12 pixel margin.
QLineEdit* MakeLeadingText(int id, const QString& name, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QStringLiteral("edit%1").arg(id));
  edit->setAccessibleName(name);
  edit->setMaxLength(static_cast<int>(kLeadingZeroMaxChars));
  edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
  return edit;
}

}  // namespace

FileRenamePage::FileRenamePage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(QStringLiteral("Additional Custom File Rename Options"), this);
  auto* grid = new QGridLayout(group);
  useLeadingZeros_ = MakeCheckBox(group, 1010, QStringLiteral("Use Leading Zeros For Tracks (1 - 9)"));
  leadZero1_ = MakeLeadingText(1008, QStringLiteral("Leading zeros for tracks (1 - 9)"), group);
  auto* secondLabel = new QLabel(QStringLiteral("(10 - 99)"), group);
  leadZero2_ = MakeLeadingText(1076, QStringLiteral("Leading zeros for tracks (10 - 99)"), group);
  // The buddy lets the label's accessibility and keyboard handling reach the second box.
  secondLabel->setBuddy(leadZero2_);
  appendBitrate_ = MakeCheckBox(group, 1011, QStringLiteral("Append Bitrate to filename"));
  appendMode_ = MakeCheckBox(group, 1012, QStringLiteral("Append Mode to filename"));
  grid->addWidget(useLeadingZeros_, 0, 0);
  grid->addWidget(leadZero1_, 0, 1);
  grid->addWidget(secondLabel, 1, 0, Qt::AlignRight);
  grid->addWidget(leadZero2_, 1, 1);
  // The two suffix boxes span both grid columns; the stretch on column 2 keeps the controls packed
  // to the left.
  grid->addWidget(appendBitrate_, 2, 0, 1, 2);
  grid->addWidget(appendMode_, 3, 0, 1, 2);
  grid->setColumnStretch(2, 1);
  layout->addWidget(group);
  layout->addStretch();

  // The texts can be edited only while leading zeros are in use.
  connect(useLeadingZeros_, &QCheckBox::toggled, this, [this](bool ticked) {
    leadZero1_->setEnabled(ticked);
    leadZero2_->setEnabled(ticked);
  });
  // Any toggle reports a change, including ticks made by open(); the sheet restores the Apply
  // state after opening a page for this reason.
  for (QCheckBox* box : {useLeadingZeros_, appendBitrate_, appendMode_})
    connect(box, &QCheckBox::toggled, this, &FileRenamePage::modified);
  // textEdited fires only for user edits, so setText in open() does not report a change through
  // these boxes.
  for (QLineEdit* edit : {leadZero1_, leadZero2_}) connect(edit, &QLineEdit::textEdited, this, &FileRenamePage::modified);
}

void FileRenamePage::open(const FormatOptionsValues& values) {
  useLeadingZeros_->setChecked(values.renameOptions.padTrackNumbers);
  leadZero1_->setText(QString::fromStdString(values.renameOptions.padBelow10));
  leadZero2_->setText(QString::fromStdString(values.renameOptions.padBelow100));
  // Enabling is set here as well as in the toggled handler, because toggled does not fire when
  // setChecked leaves the state unchanged.
  leadZero1_->setEnabled(values.renameOptions.padTrackNumbers);
  leadZero2_->setEnabled(values.renameOptions.padTrackNumbers);
  appendBitrate_->setChecked(values.renameOptions.appendBitrate);
  appendMode_->setChecked(values.renameOptions.appendChannelMode);
}

// Reads the widgets as they stand; there is no check or refusal on this page, so the sheet can
// always collect it.
void FileRenamePage::collect(FormatOptionsValues& values) const {
  values.renameOptions.padTrackNumbers = useLeadingZeros_->isChecked();
  values.renameOptions.padBelow10 = leadZero1_->text().toStdString();
  values.renameOptions.padBelow100 = leadZero2_->text().toStdString();
  values.renameOptions.appendBitrate = appendBitrate_->isChecked();
  values.renameOptions.appendChannelMode = appendMode_->isChecked();
}

}  // namespace virelo::ui
