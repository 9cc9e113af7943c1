// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "settings/list_colour_presets.h"
#include "ui/preferences/preferences_pages.h"
#include "ui/qt_colour.h"

namespace virelo::ui {

namespace {

// `colour` names the row's colour for the accessible name of its "Edit Color" button.
struct ColourRow {
  // The row's label text, also used as the swatch's accessible name.
  const char* label;
  const char* colour;
  // swatchId and buttonId become the object names "static<id>" of the swatch and "button" IDs of
  // its Edit Color button.
  int swatchId;
  int buttonId;
};

// In the page's order: the ID3v1.1 list's four colours, then the ID3v2.x list's.
constexpr ColourRow kRows[8] = {
    {"Use this color for alternate files in the ID3v1.1 List:", "alternate rows of the ID3v1.1 list", 1110, 1091},
    {"Use this color for text shown in the ID3v1.1 List:", "text of the ID3v1.1 list", 1111, 1092},
    {"Color for untagged files in the ID3v1.1 List:", "untagged rows of the ID3v1.1 list", 1114, 1095},
    {"Text color for untagged files in the ID3v1.1 List:", "text of untagged rows of the ID3v1.1 list", 1115, 1096},
    {"Use this color for alternate files in the ID3v2.x List:", "alternate rows of the ID3v2.x list", 1112, 1093},
    {"Use this color for text shown in the ID3v2.x List:", "text of the ID3v2.x list", 1113, 1094},
    {"Color for untagged files in the ID3v2.x List:", "untagged rows of the ID3v2.x list", 1116, 1097},
    {"Text color for untagged files in the ID3v2.x List:", "text of untagged rows of the ID3v2.x list", 1117, 1098},
};

// Auto-fill makes the frame paint its palette's Window colour, which setColour() changes; the
// minimum size keeps an otherwise empty frame visible.
QFrame* MakeSwatch(QWidget* parent, int id) {
  auto* swatch = new QFrame(parent);
  swatch->setObjectName(QStringLiteral("static%1").arg(id));
  swatch->setFrameShape(QFrame::Box);
  swatch->setAutoFillBackground(true);
  swatch->setMinimumSize(48, 20);
  return swatch;
}

}  // namespace

// The swatches must all exist before setColours() runs at the end of this constructor, because
// setColour() writes to them.
ColoursPage::ColoursPage(const Preferences& current, ColourChooser chooser, QWidget* parent)
    : PreferencesPageWidget(parent), chooser_(std::move(chooser)) {
  auto* group = new QGroupBox(QStringLiteral("File List Color Options"), this);
  group->setAccessibleName(group->title());
  auto* grid = new QGridLayout(group);
  for (std::size_t row = 0; row < std::size(kRows); ++row) {
    auto* label = new QLabel(QString::fromLatin1(kRows[row].label), group);
    swatches_[row] = MakeSwatch(group, kRows[row].swatchId);
    swatches_[row]->setAccessibleName(label->text());
    label->setBuddy(swatches_[row]);
    QPushButton* edit = MakeButton(group, kRows[row].buttonId, QStringLiteral("Edit Color"));
    // Eight buttons read the same; a screen reader tells them apart by their rows.
    edit->setAccessibleName(QStringLiteral("Edit color of %1").arg(QString::fromLatin1(kRows[row].colour)));
    // `row` is captured by value, so each button edits its own row. An invalid colour, as when the
    // chooser is cancelled, leaves the row unchanged.
    connect(edit, &QPushButton::clicked, this, [this, row] {
      const QColor chosen = chooser_(this);
      if (chosen.isValid()) setColour(row, FromQColor(chosen));
    });
    // The row's index in kRows is also its grid line, so the page order follows kRows.
    const int line = static_cast<int>(row);
    grid->addWidget(label, line, 0);
    grid->addWidget(swatches_[row], line, 1);
    grid->addWidget(edit, line, 2);
  }
  QPushButton* defaults = MakeButton(group, 1118, QStringLiteral("Use Defaults"));
  QPushButton* plain = MakeButton(group, 1119, QStringLiteral("Don't Use Colors"));
  // Both presets are applied to the two lists alike.
  connect(defaults, &QPushButton::clicked, this, [this] { setColours(DefaultListColours(), DefaultListColours()); });
  connect(plain, &QPushButton::clicked, this, [this] { setColours(PlainListColours(), PlainListColours()); });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(defaults);
  buttons->addWidget(plain);
  grid->addLayout(buttons, static_cast<int>(std::size(kRows)), 0, 1, 3);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addStretch(1);
  setColours(current.id3v1Colours, current.id3v2Colours);
}

// The array order matches kRows: the four ID3v1.1 colours, then the four ID3v2.x ones, each as
// background, text, untagged background, untagged text.
void ColoursPage::setColours(const ListColours& v1, const ListColours& v2) {
  const Colour colours[8] = {v1.background, v1.text, v1.noTagBackground, v1.noTagText,
                             v2.background, v2.text, v2.noTagBackground, v2.noTagText};
  for (std::size_t row = 0; row < std::size(colours); ++row) setColour(row, colours[row]);
}

void ColoursPage::setColour(std::size_t row, Colour colour) {
  // colours_ holds the value that commit() saves; the swatch only shows it.
  colours_[row] = colour;
  QPalette palette = swatches_[row]->palette();
  palette.setColor(QPalette::Window, ToQColor(colour));
  swatches_[row]->setPalette(palette);
}

// This is the inverse of the mapping in setColours(): indices 0–3 go to the ID3v1.1 list and 4–7
// to the ID3v2.x list.
void ColoursPage::commit(Settings& settings) const {
  settings.preferences.id3v1Colours = {colours_[0], colours_[1], colours_[2], colours_[3]};
  settings.preferences.id3v2Colours = {colours_[4], colours_[5], colours_[6], colours_[7]};
}

}  // namespace virelo::ui
