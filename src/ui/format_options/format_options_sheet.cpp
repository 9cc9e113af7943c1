// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/format_options/format_options_sheet.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "formats/stored_formats.h"
#include "ui/format_options/file_rename_page.h"
#include "ui/format_options/filename_format_page.h"

namespace virelo::ui {

namespace {

// The box of a format page starts with the entry its main-window list has selected.
std::string SelectedText(const std::vector<std::string>& list, int selected) {
  // A negative or out-of-range selection gives an empty box text instead of indexing past the
  // list.
  if (selected < 0 || static_cast<std::size_t>(selected) >= list.size()) return {};
  return list[static_cast<std::size_t>(selected)];
}

}  // namespace

FormatOptionsSheet::FormatOptionsSheet(const FormatOptionsValues& values, Reporter& reporter, QWidget* parent)
    : QDialog(parent), values_(values) {
  setWindowTitle(QStringLiteral("Custom Format Options"));
  setObjectName(QStringLiteral("FormatOptionsSheet"));
  pages_ = new QTabWidget(this);
  pages_->setAccessibleName(QStringLiteral("Format option pages"));
  // The three pages are built here but only the Filename page is filled with values now; the
  // others are filled the first time their tab is shown.
  filenamePage_ = new FilenameFormatPage(reporter, pages_);
  directoryPage_ = new DirectoryFormatPage(reporter, pages_);
  renamePage_ = new FileRenamePage(pages_);
  pages_->addTab(filenamePage_, QStringLiteral("Filename Format"));
  pages_->addTab(directoryPage_, QStringLiteral("Directory Format"));
  pages_->addTab(renamePage_, QStringLiteral("File Rename"));

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  QPushButton* ok = makeButton(QStringLiteral("OK"));
  QPushButton* cancel = makeButton(QStringLiteral("Cancel"));
  apply_ = makeButton(QStringLiteral("Apply"));
  ok->setDefault(true);
  // Apply stays disabled until a page reports a change.
  apply_->setEnabled(false);
  for (QPushButton* button : {ok, cancel, apply_}) buttons->addWidget(button);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  layout->addLayout(buttons);

  connect(ok, &QPushButton::clicked, this, &FormatOptionsSheet::onOk);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(apply_, &QPushButton::clicked, this, &FormatOptionsSheet::onApply);
  // Connected after the tabs are added, so adding the first tab does not call onPageShown.
  connect(pages_, &QTabWidget::currentChanged, this, &FormatOptionsSheet::onPageShown);

  const ActiveFormats& formats = values_.formats;
  // Filled before the modified signals are connected, so the text set at opening does not enable
  // Apply.
  filenamePage_->open(SelectedText(formats.fileFormats, formats.selectedFileFormat), formats.activeFileFormat,
                      formats.fileFormats);
  const auto enableApply = [this] { apply_->setEnabled(true); };
  connect(filenamePage_, &FormatPageBase::modified, this, enableApply);
  connect(directoryPage_, &FormatPageBase::modified, this, enableApply);
  connect(renamePage_, &FileRenamePage::modified, this, enableApply);
}

QPushButton* FormatOptionsSheet::makeButton(const QString& text) {
  auto* button = new QPushButton(text, this);
  // The label doubles as the object name and accessible name, so each button can be found by its
  // text.
  button->setObjectName(text);
  button->setAccessibleName(text);
  return button;
}

void FormatOptionsSheet::setFolderPicker(FolderPicker picker) { directoryPage_->setFolderPicker(std::move(picker)); }

// A page shows the main window's values the first time it is opened.
void FormatOptionsSheet::onPageShown(int index) {
  const ActiveFormats& formats = values_.formats;
  // Filling a page sets text and ticks, which emit modified; the previous Apply state is put back
  // afterward.
  const bool applyWasEnabled = apply_->isEnabled();
  if (pages_->widget(index) == directoryPage_ && !directoryOpened_) {
    directoryOpened_ = true;
    directoryPage_->open(SelectedText(formats.dirFormats, formats.selectedDirFormat), formats.activeDirFormat,
                         formats.dirFormats, values_.lastFolder);
  } else if (pages_->widget(index) == renamePage_ && !renameOpened_) {
    renameOpened_ = true;
    renamePage_->open(values_);
  }
  apply_->setEnabled(applyWasEnabled);  // showing the values changes nothing
}

std::optional<FormatOptionsValues> FormatOptionsSheet::applyPages() {
  // The result starts as the received values, so pages never opened hand back exactly what they
  // received.
  FormatOptionsValues result = values_;
  // The Filename page is always committed because it was filled at construction; a refusal
  // switches to it and returns nothing.
  if (!filenamePage_->commit()) {
    pages_->setCurrentWidget(filenamePage_);
    return std::nullopt;
  }
  ActiveFormats& formats = result.formats;
  formats.filenameFormat = filenamePage_->committedFormat();
  formats.activeFileFormat = filenamePage_->committedParsed();
  formats.fileFormats = filenamePage_->committedList();
  // The selected index is looked up again because storing may have moved or added the format in
  // the list.
  formats.selectedFileFormat = FindStoredFormat(formats.fileFormats, formats.filenameFormat);
  if (directoryOpened_) {
    if (!directoryPage_->commit()) {
      pages_->setCurrentWidget(directoryPage_);
      return std::nullopt;
    }
    formats.dirFormat = directoryPage_->committedFormat();
    formats.activeDirFormat = directoryPage_->committedParsed();
    formats.dirFormats = directoryPage_->committedList();
    formats.selectedDirFormat = FindStoredFormat(formats.dirFormats, formats.dirFormat);
    result.lastFolder = directoryPage_->lastFolder();
  }
  // The rename page has no commit step and cannot refuse, so it is only read.
  if (renameOpened_) renamePage_->collect(result);
  return result;
}

void FormatOptionsSheet::onOk() {
  std::optional<FormatOptionsValues> result = applyPages();
  if (!result) return;
  // values_ changes only here; after Apply alone, values() still returns the received values.
  values_ = std::move(*result);
  accept();
}

// Apply stores the pages' formats in their lists; the main window takes the values over
// only after OK.
void FormatOptionsSheet::onApply() {
  // Apply turns off only when every page accepted; after a refusal it stays enabled and the
  // refusing page is shown.
  if (applyPages()) apply_->setEnabled(false);
}

}  // namespace virelo::ui
