// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "settings/field_switch_edits.h"
#include "ui/preferences/preferences_pages.h"

namespace virelo::ui {

CopyTagsPage::CopyTagsPage(const Preferences& current, QWidget* parent) : PreferencesPageWidget(parent) {
  struct Field {
    TagField field;
    int id;
    const char* text;
  };
  // The row order sets each box's place in the grid; ids and field order do not.
  const Field rows[] = {
      {kFieldTitle, 1024, "Title"}, {kFieldArtist, 1025, "Artist"},   {kFieldAlbum, 1026, "Album"},
      {kFieldYear, 1027, "Year"},   {kFieldComment, 1029, "Comment"}, {kFieldGenre, 1028, "Genre"},
      {kFieldTrack, 1030, "Track"},
  };
  auto* group = new QGroupBox(QStringLiteral("Copy Tags Options"), this);
  group->setAccessibleName(group->title());
  auto* groupLayout = new QVBoxLayout(group);
  auto* text = new QLabel(QStringLiteral("Select the ID3v1.1 or ID3v2.x tag fields you would like to be copied while "
                                         "copying tags from ID3v1.1 to ID3v2.x, or copying from ID3v2.x to ID3v1.1"),
                          group);
  text->setWordWrap(true);
  groupLayout->addWidget(text);
  auto* grid = new QGridLayout;
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    QCheckBox* check = MakeCheckBox(group, rows[i].id, QString::fromLatin1(rows[i].text),
                                     current.copyFields[rows[i].field]);
    // fieldChecks_ is indexed by field, not by row. This lets fields() and setFields() walk it by
    // field index, so every field index needs a check box here.
    fieldChecks_[rows[i].field] = check;
    // Boxes fill column 0 top to bottom, four per column: i = 5 (Genre) goes to row 1, column 1,
    // and the seven boxes fill four rows in column 0 and three in column 1.
    grid->addWidget(check, static_cast<int>(i % 4), static_cast<int>(i / 4));
  }
  QPushButton* all = MakeButton(group, 1062, QStringLiteral("Select All"));
  QPushButton* none = MakeButton(group, 1063, QStringLiteral("Remove All"));
  QPushButton* invert = MakeButton(group, 1093, QStringLiteral("Invert Selection"));
  connect(all, &QPushButton::clicked, this, [this] { setFields(AllFields(true)); });
  connect(none, &QPushButton::clicked, this, [this] { setFields(AllFields(false)); });
  // Invert works from the boxes' current checks, not from the saved settings.
  connect(invert, &QPushButton::clicked, this, [this] { setFields(InvertedFields(fields())); });
  // The three buttons take column 2, beside the check boxes.
  grid->addWidget(all, 0, 2);
  grid->addWidget(none, 1, 2);
  grid->addWidget(invert, 2, 2);
  groupLayout->addLayout(grid);
  prompt_ = MakeCheckBox(group, 1090, QStringLiteral("Prompt me for Preferences every time Copy Tags is used"),
                          current.showCopyPageFirst);
  groupLayout->addWidget(prompt_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addStretch(1);
}

// This reads the checks back in field order, the same order setFields() writes them in.
FieldSwitches CopyTagsPage::fields() const {
  FieldSwitches switches{};
  for (std::size_t i = 0; i < switches.size(); ++i) switches[i] = fieldChecks_[i]->isChecked();
  return switches;
}

void CopyTagsPage::setFields(const FieldSwitches& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) fieldChecks_[i]->setChecked(fields[i]);
}

void CopyTagsPage::commit(Settings& settings) const {
  // Both the field choices and the prompt flag are stored only here.
  settings.preferences.copyFields = fields();
  settings.preferences.showCopyPageFirst = prompt_->isChecked();
}

}  // namespace virelo::ui
