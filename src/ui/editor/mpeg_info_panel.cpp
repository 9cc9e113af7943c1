// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/mpeg_info_panel.h"

#include <QGridLayout>
#include <QLabel>

namespace virelo::ui {

namespace {

// One text of the panel: the list column it shows, its label (id 0: none) and its value
// label; `caption` names the value for a screen reader.
struct InfoLook {
  const char* column;
  int labelId;
  const char* label;
  int valueId;
  const char* caption;
  const char* initialText;
};

// Two columns of five, top to bottom, left column first.
constexpr InfoLook kInfoLooks[] = {
    {"FileSize", 1036, "Size:", 1048, "Size", ""},
    {"Length", 1037, "Length:", 1054, "Length", ""},
    {"MPEGVersion", 0, "", 1038, "MPEG version", "MPEG     Layer  "},
    {"Bitrate", 1039, "Bitrate:", 1050, "Bitrate", ""},
    {"Frequency", 1040, "Frequency:", 1055, "Frequency", ""},
    {"Mode", 1047, "Mode:", 1058, "Mode", ""},
    {"CRC", 1041, "CRCs:", 1053, "CRCs", ""},
    {"Copyright", 1042, "Copyrighted:", 1056, "Copyrighted", ""},
    {"Original", 1044, "Original:", 1057, "Original", ""},
    {"Emphasis", 1046, "Emphasis:", 1059, "Emphasis", ""},
};
constexpr int kRowsPerColumn = 5;

}  // namespace

MpegInfoPanel::MpegInfoPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("mpegInfoPanel"));
  auto* grid = new QGridLayout(this);
  for (int i = 0; i < static_cast<int>(values_.size()); ++i) {
    const InfoLook& look = kInfoLooks[i];
    const int row = i % kRowsPerColumn;
    const int column = (i / kRowsPerColumn) * 2;
    auto* value = new QLabel(QString::fromLatin1(look.initialText), this);
    value->setObjectName(QStringLiteral("static%1").arg(look.valueId));
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    value->setAccessibleName(QString::fromLatin1(look.caption));  // no file shown yet
    values_[static_cast<std::size_t>(i)] = value;
    if (look.labelId == 0) {
      grid->addWidget(value, row, column, 1, 2);
      continue;
    }
    auto* label = new QLabel(QString::fromLatin1(look.label), this);
    label->setObjectName(QStringLiteral("static%1").arg(look.labelId));
    label->setBuddy(value);  // the caption labels its value for assistive technology
    grid->addWidget(label, row, column);
    grid->addWidget(value, row, column + 1);
  }
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  // Its group gives the margins; close lines leave the height to the list above.
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setVerticalSpacing(2);
}

void MpegInfoPanel::showRow(const Workspace& workspace, ListKind list, int row) {
  for (std::size_t i = 0; i < values_.size(); ++i) {
    std::string text;
    if (row >= 0) {
      const int column = FindColumn(list, kInfoLooks[i].column);
      const auto index = static_cast<std::size_t>(row);
      text = list == ListKind::v1 ? CellText(*workspace.id3v1Rows[index], column)
                                  : CellText(*workspace.id3v2Rows[index], column);
    }
    showValue(i, QString::fromStdString(text));
  }
}

// A screen reader reads a label's accessible name: the value with its caption
// ("Size: 17,185 bytes"); the version text names itself ("MPEG 1 Layer III").
void MpegInfoPanel::showValue(std::size_t index, const QString& text) {
  QLabel* value = values_[index];
  value->setText(text);
  const QString caption = QString::fromLatin1(kInfoLooks[index].caption);
  const QString shown = text.simplified();
  if (shown.isEmpty()) {
    value->setAccessibleName(caption);
  } else if (kInfoLooks[index].labelId == 0) {
    value->setAccessibleName(shown);
  } else {
    value->setAccessibleName(QStringLiteral("%1: %2").arg(caption, shown));
  }
}

}  // namespace virelo::ui
