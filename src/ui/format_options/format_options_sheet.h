// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QDialog>

#include "model/reporter.h"
#include "operations/format_options.h"
#include "ui/format_options/directory_format_page.h"

class QPushButton;
class QTabWidget;

namespace virelo::ui {

class FileRenamePage;
class FilenameFormatPage;

// The sheet "Custom Format Options" with its pages "Filename Format", "Directory Format"
// and "File Rename". It works on copies of the main window's values and hands them back;
// the parsers' messages go to the reporter given (message boxes in the program).
//
// How the main window runs it (button 1033 "Format Options", the menu's Format Options):
//
//   FormatOptionsSheet sheet(FormatOptionsFrom(formats_, settings_.customFormat, lastFolder),
//                            *reporter_, this);
//   if (sheet.exec() == QDialog::Accepted) {
//     const FormatOptionsValues result = sheet.values();
//     // 1-6: gives back the fields of the old formats on the current editor page, takes
//     // over both formats with their lists and the rename options, and takes away the
//     // fields of the new formats whose "Use ... Format" box is ticked
//     // (ctx.formats.useFilenameFormat / useDirFormat must mirror the boxes); 7: while
//     // either box is ticked, the page's fields are unticked ("None").
//     TakeOverFormatOptions(*ctx_, formats_, settings_.customFormat, result);
//     // Refill combo 1105 from formats_.fileFormats in order and select
//     // formats_.selectedFileFormat; refill combo 1035 from formats_.dirFormats and select
//     // formats_.selectedDirFormat (both with their signals blocked).
//     // Show the current editor page's field states (page->showFieldStates()).
//     lastFolder = result.lastFolder;  // optional: the "Use Folder" picker starts there next time
//   }
//   // In all cases the current list gets the focus. Cancel changes nothing.
//
// The sheet opens on "Filename Format". OK and Apply store the format in the box of each
// format page the user opened; a rejected format keeps the sheet open on that page. A page
// never opened hands back the values it received.
class FormatOptionsSheet : public QDialog {
  Q_OBJECT

 public:
  FormatOptionsSheet(const FormatOptionsValues& values, Reporter& reporter, QWidget* parent = nullptr);

  // The values handed back by OK; the values received until the sheet ended with OK.
  const FormatOptionsValues& values() const { return values_; }
  // Replaces the folder dialog of "Use Folder" (tests answer it without a dialog).
  void setFolderPicker(FolderPicker picker);

  QTabWidget* pages() const { return pages_; }
  FilenameFormatPage* filenamePage() const { return filenamePage_; }
  DirectoryFormatPage* directoryPage() const { return directoryPage_; }
  FileRenamePage* renamePage() const { return renamePage_; }

 private:
  QPushButton* makeButton(const QString& text);
  void onPageShown(int index);
  // Runs OK/Apply on every opened page and returns the values they hold; nothing when a
  // page refused (that page is shown then).
  std::optional<FormatOptionsValues> applyPages();
  void onOk();
  void onApply();

  FormatOptionsValues values_;
  QTabWidget* pages_ = nullptr;
  FilenameFormatPage* filenamePage_ = nullptr;
  DirectoryFormatPage* directoryPage_ = nullptr;
  FileRenamePage* renamePage_ = nullptr;
  QPushButton* apply_ = nullptr;
  bool directoryOpened_ = false;
  bool renameOpened_ = false;
};

}  // namespace virelo::ui
