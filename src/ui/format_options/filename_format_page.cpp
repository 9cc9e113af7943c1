// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/format_options/filename_format_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "formats/filename_format_parser.h"
#include "formats/stored_formats.h"

namespace virelo::ui {

namespace {

// One placeholder check box: its widget id, the label shown, and the placeholder text inserted
// into or removed from the format.
struct PlaceholderBox {
  int id;
  const char* text;
  const char* placeholder;
};

// The check boxes in the order of their codes 1 to 6.
constexpr std::array<PlaceholderBox, 6> kBoxes{{{1053, "<Artist> = *1 ", "<Artist>"},
                                                {1054, "<Title> = *2", "<Title>"},
                                                {1055, "<Album> = *3", "<Album>"},
                                                {1056, "<Year> = *4", "<Year>"},
                                                {1057, "<Comment> = *5", "<Comment>"},
                                                {1058, "<Track> = *6", "<Track>"}}};

}  // namespace

// The box becomes "edit1099" and the list "list1120"; true makes separators typed into the combo
// be inserted alphabetically.
FilenameFormatPage::FilenameFormatPage(Reporter& reporter, QWidget* parent)
    : FormatPageBase(QStringLiteral("Filename"), 1099, 1120, true, parent), reporter_(reporter) {
  QGridLayout* area = placeholderArea();
  for (int i = 0; i < static_cast<int>(kBoxes.size()); ++i) {
    // With six boxes, i / 3 and i % 3 fill rows 0 and 1; for example i = 4 lands at (1,1).
    auto* box = new QCheckBox(QString::fromLatin1(kBoxes[static_cast<std::size_t>(i)].text), this);
    box->setObjectName(QStringLiteral("check%1").arg(kBoxes[static_cast<std::size_t>(i)].id));
    box->setAccessibleName(AccessibleText(box->text()));
    area->addWidget(box, i / 3, i % 3);
    // placeholderBoxes_ uses the same index as kBoxes, which boxOf relies on to map a placeholder
    // to its box.
    placeholderBoxes_[static_cast<std::size_t>(i)] = box;
    // Whatever ticks the box (a click, Space, an assistive tool's Toggle) edits the format;
    // the page's own ticks (setTicked) only show what the format holds.
    connect(box, &QCheckBox::toggled, this, [this, i](bool ticked) { onPlaceholderToggled(i, ticked); });
  }
  QPushButton* ignore = MakeButton(this, 1094, QStringLiteral("<Ignore> = *0"));
  // "<Ignore>" has no check box; its button sits alone in row 2 and only inserts text.
  area->addWidget(ignore, 2, 0);
  connect(ignore, &QPushButton::clicked, this, [this] { insertText(QStringLiteral("<Ignore>")); });
  orderPlaceholderTabs();
}

void FilenameFormatPage::open(const std::string& format, const ParsedFormat& parsed,
                              const std::vector<std::string>& stored) {
  parsed_ = parsed;
  committedParsed_ = parsed;
  // Unticking first clears ticks left over from a previous open, so the boxes then show only the
  // placeholders `parsed` holds.
  untickAll();
  tickPlaceholdersOf(parsed_);
  showStartValues(stored, format);
}

FormatBoxEdit FilenameFormatPage::expand(const std::string& text, std::size_t caret) const {
  return ExpandFilenameShortcuts(text, caret);
}

// Placeholders produced by expanding shortcuts tick their boxes quietly; typing never unticks a
// box.
void FilenameFormatPage::afterTyping(const FormatBoxEdit& edit) {
  for (const std::string& placeholder : edit.placeholdersTyped)
    if (QCheckBox* box = boxOf(placeholder)) setTicked(box, true);
}

std::optional<int> FilenameFormatPage::store(std::vector<std::string>& list, const std::string& text) {
  return StoreFilenameFormat(list, text, parsed_, reporter_);
}

// Loading reparses the entry so parsed_ and the ticks match it, but does not store it, unlike the
// directory page.
void FilenameFormatPage::loadEntry(int row) {
  const std::string text = storedList()->item(row)->text().toStdString();
  setBoxText(text, text.size());
  // The parser reports its messages to the same reporter used when storing.
  FilenameFormatParser parse(text, reporter_);
  parse.Parse();
  parsed_ = parse.parsed;
  untickAll();
  tickPlaceholdersOf(parsed_);
}

void FilenameFormatPage::afterEmpty() { untickAll(); }

void FilenameFormatPage::afterLastDeleted() {
  // With no entries left, the parsed format is emptied and no box stays ticked.
  parsed_.placeholders.clear();
  parsed_.separators.clear();
  untickAll();
}

void FilenameFormatPage::tickPlaceholdersOf(const ParsedFormat& format) {
  for (const std::string& placeholder : format.placeholders)
    if (QCheckBox* box = boxOf(placeholder)) setTicked(box, true);
}

void FilenameFormatPage::untickAll() {
  for (QCheckBox* box : placeholderBoxes_) setTicked(box, false);
}

// Blocking the box's signals keeps toggled from reaching onPlaceholderToggled, so a programmatic
// tick changes the display only and never edits the box text.
void FilenameFormatPage::setTicked(QCheckBox* box, bool ticked) {
  const QSignalBlocker quiet(box);
  box->setChecked(ticked);
}

// Linear search over the six entries; a placeholder without a box, such as "<Ignore>", gives
// nullptr and callers skip it.
QCheckBox* FilenameFormatPage::boxOf(const std::string& placeholder) const {
  for (std::size_t i = 0; i < kBoxes.size(); ++i)
    if (placeholder == kBoxes[i].placeholder) return placeholderBoxes_[i];
  return nullptr;
}

// A tick inserts the placeholder at the caret, or over the selection saved when focus left the
// box. An untick removes only its first occurrence and leaves the caret at the end.
void FilenameFormatPage::onPlaceholderToggled(int index, bool ticked) {
  const std::string placeholder = kBoxes[static_cast<std::size_t>(index)].placeholder;
  if (ticked) {
    insertText(QString::fromStdString(placeholder));
    return;
  }
  const std::string rest = WithoutFirst(boxText(), placeholder);
  setBoxText(rest, rest.size());
  formatBox()->setFocus();
}

}  // namespace virelo::ui
