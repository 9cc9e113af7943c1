// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/format_options/directory_format_page.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "formats/stored_formats.h"

namespace virelo::ui {

// The desktop's folder chooser stands in for a file dialog that names a folder; the
// directory page never offers the subfolder switch, so there is none to hide.
QString PickFolderWithDialog(QWidget* parent, const QString& start) {
  // QFileDialog::getExistingDirectory returns an empty string when the user cancels, which is the
  // FolderPicker contract of an empty text meaning Cancel; the dialog opens at `start`.
  return QFileDialog::getExistingDirectory(parent, QStringLiteral("Select Working Directory"), start);
}

// The base builds the shared controls first, with box object name "edit1127" and list "list1126";
// false makes separators typed into the combo go to its bottom rather than in sorted order.
// picker_ starts as the desktop dialog until setFolderPicker replaces it.
DirectoryFormatPage::DirectoryFormatPage(Reporter& reporter, QWidget* parent)
    : FormatPageBase(QStringLiteral("Directory"), 1127, 1126, false, parent),
      reporter_(reporter),
      picker_(PickFolderWithDialog) {
  // The base constructor has already run, so placeholderArea() returns the grid it created and the
  // buttons can be placed in it.
  addPlaceholderButtons();
}

void DirectoryFormatPage::addPlaceholderButtons() {
  QGridLayout* area = placeholderArea();
  // The two root buttons and the separator button fill row 0 of the grid, columns 0 to 2.
  QPushButton* currentFolder = MakeButton(this, 1092, QStringLiteral("<Current Folder> = *8"));
  QPushButton* useFolder = MakeButton(this, 1091, QStringLiteral("Use Folder"));
  QPushButton* levelSeparator = MakeButton(this, 1125, QStringLiteral("Add \\"));
  levelSeparator->setAccessibleName(QStringLiteral("Add folder level separator"));
  area->addWidget(currentFolder, 0, 0);
  area->addWidget(useFolder, 0, 1);
  area->addWidget(levelSeparator, 0, 2);
  connect(currentFolder, &QPushButton::clicked, this, &DirectoryFormatPage::onCurrentFolderRoot);
  connect(useFolder, &QPushButton::clicked, this, &DirectoryFormatPage::onUseFolder);
  // The button labelled "Add \" inserts "/", the level separator the format uses.
  connect(levelSeparator, &QPushButton::clicked, this, [this] { insertText(QStringLiteral("/")); });

  struct Insert {
    int id;
    const char* text;
    const char* placeholder;
  };
  constexpr Insert kInserts[] = {{1095, "<Artist> = *1", "<Artist>"},   {1096, "<Album> = *3", "<Album>"},
                                 {1098, "<Year> = *4", "<Year>"},       {1123, "<Comment> = *5", "<Comment>"},
                                 {1124, "<Genre> = *7", "<Genre>"},     {1094, "<Ignore> = *0", "<Ignore>"}};
  // Counting from cell 3 puts the six inserts in rows 1 and 2 after the three buttons of row 0:
  // cell 3 maps to (1,0), cell 5 to (1,2) and cell 8, the last, to (2,2).
  int cell = 3;
  for (const Insert& insert : kInserts) {
    QPushButton* button = MakeButton(this, insert.id, QString::fromLatin1(insert.text));
    area->addWidget(button, cell / 3, cell % 3);
    ++cell;
    const QString placeholder = QString::fromLatin1(insert.placeholder);
    // The placeholder is captured by value because `insert` refers to the constant table only for
    // this pass of the loop.
    connect(button, &QPushButton::clicked, this, [this, placeholder] { insertText(placeholder); });
  }
  // Runs after every button is in the grid, because the base chains the tab order through the
  // cells that exist when it is called.
  orderPlaceholderTabs();
}

void DirectoryFormatPage::open(const std::string& format, const ParsedDirFormat& parsed,
                               const std::vector<std::string>& stored, const std::string& lastFolder) {
  parsed_ = parsed;
  // Both copies start from the received format; committedParsed_ only changes again when commit()
  // calls snapshotParsed().
  committedParsed_ = parsed;
  lastFolder_ = lastFolder;
  // Records the committed format and list, fills the list with `format` selected, and places the
  // caret at the end of the box.
  showStartValues(stored, format);
}

FormatBoxEdit DirectoryFormatPage::expand(const std::string& text, std::size_t caret) const {
  return ExpandDirShortcuts(text, caret);
}

std::optional<int> DirectoryFormatPage::store(std::vector<std::string>& list, const std::string& text) {
  // StoreDirFormat checks the text against `list`, sends its messages to the reporter, and may
  // update parsed_; an empty result means refused, and the base then leaves the list widget as it
  // was.
  return StoreDirFormat(list, text, parsed_, reporter_);
}

void DirectoryFormatPage::loadEntry(int row) {
  const std::string text = storedList()->item(row)->text().toStdString();
  setBoxText(text, text.size());
  // Selecting an entry stores it at once, so parsed_ follows the selection. The base's showEntries
  // blocks list signals, so this store does not trigger another load.
  storeFormat();
}

void DirectoryFormatPage::afterStoreClicked() {
  formatBox()->setFocus();
  // end(false) moves the caret to the end without selecting text.
  formatBox()->end(false);
}

void DirectoryFormatPage::onCurrentFolderRoot() {
  // The edit is built from the root put in last before root_ is overwritten, so the helper
  // receives the previous root along with the box text.
  const FormatBoxEdit edit = WithCurrentFolderRoot(boxText(), root_);
  root_ = kCurrentFolderRootText;
  showRooted(edit);
}

void DirectoryFormatPage::onUseFolder() {
  const QString chosen = picker_(this, QString::fromStdString(lastFolder_));
  // On Cancel, the box, root_ and lastFolder_ all stay as they were.
  if (chosen.isEmpty()) return;
  const std::string rootText = FolderRootText(chosen.toStdString());
  // The converted root text, not the raw path, becomes the picker's next start and the folder the
  // sheet hands back.
  lastFolder_ = rootText;
  root_ = rootText;
  showRooted(WithFolderRoot(boxText(), rootText));
}

void DirectoryFormatPage::showRooted(const FormatBoxEdit& edit) {
  setBoxText(edit.text, edit.caret);
  // Focus goes back to the box so the user can keep typing after the root.
  formatBox()->setFocus();
}

}  // namespace virelo::ui
