// SPDX-License-Identifier: GPL-3.0-or-later
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "textcase/case_settings.h"
#include "ui/preferences/preferences_pages.h"

namespace virelo::ui {

namespace {

// One hint shared by the three rows that take comma-separated words.
const QString kWordsHint = QStringLiteral("Enter words in the box above, with a comma separating each word");

// The explicit length means the view needs no terminating null.
QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

CorrectCasePage::CorrectCasePage(const Preferences& current, QWidget* parent) : PreferencesPageWidget(parent) {
  // `value` refers into `current`, so the rows are only valid inside this constructor.
  struct Row {
    int id;
    const char* label;
    QString hint;
    const std::string& value;
  };
  const Row rows[] = {
      {1008, "Capitalize the next letter after the following symbols",
       QStringLiteral("Enter symbols in the box above, leaving no space in between each symbol"), current.caseSymbols},
      {1009, "Capitalize the next letter after the following Prefix words", kWordsHint, current.prefixWords},
      {1010, "Always make these words UPPER case", kWordsHint, current.upperWords},
      {1011, "Always make these words lower case", kWordsHint, current.lowerWords},
  };
  auto* group = new QGroupBox(QStringLiteral("Correct Case/Clean Filenames options"), this);
  group->setAccessibleName(group->title());
  auto* groupLayout = new QVBoxLayout(group);
  // The order of `rows` fixes the indices 0 to 3 of boxes_, and both useDefaults() and commit()
  // rely on that order.
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    auto* box = new QLineEdit(QString::fromStdString(rows[i].value), group);
    box->setObjectName(QStringLiteral("edit%1").arg(rows[i].id));
    auto* label = new QLabel(QString::fromLatin1(rows[i].label), group);
    // The buddy link lets the label hand focus to its box, and the box's accessible name repeats
    // the label text.
    label->setBuddy(box);
    box->setAccessibleName(label->text());
    groupLayout->addWidget(label);
    groupLayout->addWidget(box);
    groupLayout->addWidget(new QLabel(rows[i].hint, group));
    boxes_[i] = box;
  }
  QPushButton* defaults = MakeButton(group, 1091, QStringLiteral("Use Defaults"));
  connect(defaults, &QPushButton::clicked, this, &CorrectCasePage::useDefaults);
  groupLayout->addWidget(defaults, 0, Qt::AlignRight);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addStretch(1);
}

// Only the boxes change here; nothing reaches the settings until commit() runs.
void CorrectCasePage::useDefaults() {
  boxes_[0]->setText(Text(kDefaultCaseSymbols));
  boxes_[1]->setText(Text(kDefaultPrefixWords));
  boxes_[2]->setText(Text(kDefaultUpperWords));
  boxes_[3]->setText(Text(kDefaultLowerWords));
}

void CorrectCasePage::commit(Settings& settings) const {
  Preferences& p = settings.preferences;
  // Each box's text is stored exactly as typed, with no trimming or checking.
  p.caseSymbols = boxes_[0]->text().toStdString();
  p.prefixWords = boxes_[1]->text().toStdString();
  p.upperWords = boxes_[2]->text().toStdString();
  p.lowerWords = boxes_[3]->text().toStdString();
}

}  // namespace virelo::ui
