// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's filename and directory formats: their drop-down lists and ticks, and the
// Format Options sheet that edits them.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QTableView>

#include "operations/format_options.h"
#include "operations/format_ticks.h"
#include "ui/editor/tag_page.h"
#include "ui/format_options/format_options_sheet.h"
#include "ui/lists/file_list_pane.h"
#include "ui/main_window/gui_reporter.h"
#include "ui/main_window/main_window.h"
#include "ui/widgets/full_text_combo_box.h"

namespace virelo::ui {

void MainWindow::fillFormatBoxes() {
  // The selected index goes to setItems along with the texts, so each box shows the active entry.
  const auto fill = [](FullTextComboBox* box, const std::vector<std::string>& texts, int selected) {
    QStringList items;
    for (const std::string& text : texts) items.append(QString::fromStdString(text));
    box->setItems(items, selected);
  };
  fill(filenameFormats_, formats_.fileFormats, formats_.selectedFileFormat);
  fill(dirFormats_, formats_.dirFormats, formats_.selectedDirFormat);
}

void MainWindow::formatOptions() {
  // The sheet works on values built from the formats, the custom-format settings and the last
  // picked folder. Only on Accept does TakeOverFormatOptions write them back into the context,
  // formats_ and settings_, after which the boxes are refilled and the page shows the new field
  // states. The focus returns to the list either way.
  FormatOptionsSheet sheet(FormatOptionsFrom(formats_, settings_.customFormat, lastPickedFolder_), *reporter_, this);
  if (sheet.exec() == QDialog::Accepted) {
    TakeOverFormatOptions(*ctx_, formats_, settings_.customFormat, sheet.values());
    lastPickedFolder_ = sheet.values().lastFolder;
    fillFormatBoxes();
    showPageFieldStates();
  }
  currentListPane()->tableView()->setFocus();
}

void MainWindow::loadFormats() {
  formats_ = LoadActiveFormats(settings_.customFormat, *reporter_);
  fillFormatBoxes();
  // The context receives the active formats that LoadActiveFormats chose, not the boxes' texts.
  ctx_->formats.fileFormat = formats_.activeFileFormat;
  ctx_->formats.dirFormat = formats_.activeDirFormat;
  {
    // Blocks the boxes' signals, so setting the stored ticks emits no toggled.
    const QSignalBlocker a(useFilenameFormat_);
    const QSignalBlocker b(useDirFormat_);
    useFilenameFormat_->setChecked(settings_.customFormat.useFilenameFormat);
    useDirFormat_->setChecked(settings_.customFormat.useDirFormat);
  }
  // The context, the combo boxes and the menu actions all take the boxes' states, so the four
  // agree from the start.
  ctx_->formats.useFilenameFormat = useFilenameFormat_->isChecked();
  ctx_->formats.useDirFormat = useDirFormat_->isChecked();
  filenameFormats_->setEnabled(useFilenameFormat_->isChecked());
  dirFormats_->setEnabled(useDirFormat_->isChecked());
  actions_.at(kUseFilenameFormat)->setChecked(useFilenameFormat_->isChecked());
  actions_.at(kUseDirFormat)->setChecked(useDirFormat_->isChecked());
  // Connected only after the initial state is set, so setting it up does not call onUseFormat or
  // onFormatChosen.
  connect(useFilenameFormat_, &QCheckBox::toggled, this, [this] { onUseFormat(FormatKind::filename); });
  connect(useDirFormat_, &QCheckBox::toggled, this, [this] { onUseFormat(FormatKind::directory); });
  connect(filenameFormats_, &QComboBox::activated, this, [this](int i) { onFormatChosen(FormatKind::filename, i); });
  connect(dirFormats_, &QComboBox::activated, this, [this](int i) { onFormatChosen(FormatKind::directory, i); });
}

QCheckBox* MainWindow::useFormatBox(FormatKind kind) const {
  // Any kind other than filename gives the directory box.
  return kind == FormatKind::filename ? useFilenameFormat_ : useDirFormat_;
}

void MainWindow::showPageFieldStates() {
  if (TagPage* page = currentTagPage()) page->showFieldStates();
}

// "Use Filename Format" or "Use Directory Format" was ticked or unticked.
void MainWindow::onUseFormat(FormatKind kind) {
  // One tick keeps four things in step: the combo box is enabled, the menu action is checked,
  // SetUseFormat updates the context, and the page redraws its field states.
  const bool ticked = useFormatBox(kind)->isChecked();
  (kind == FormatKind::filename ? filenameFormats_ : dirFormats_)->setEnabled(ticked);
  actions_.at(kind == FormatKind::filename ? kUseFilenameFormat : kUseDirFormat)->setChecked(ticked);
  SetUseFormat(*ctx_, kind, ticked);
  showPageFieldStates();
}

// Another entry of a format's drop-down list was chosen: it becomes the active format.
void MainWindow::onFormatChosen(FormatKind kind, int index) {
  // A negative index means no entry and is ignored. The page is redrawn only when ChooseFormat
  // returns true.
  if (index < 0) return;
  const QComboBox* box = kind == FormatKind::filename ? filenameFormats_ : dirFormats_;
  if (ChooseFormat(*ctx_, formats_, kind, index, box->itemText(index).toStdString())) showPageFieldStates();
}

}  // namespace virelo::ui
