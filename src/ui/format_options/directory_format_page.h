// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QString>

#include "formats/parsed_dir_format.h"
#include "model/reporter.h"
#include "ui/format_options/format_page_base.h"

namespace virelo::ui {

// Asks the user for a folder, starting at `start`; an empty text means Cancel.
using FolderPicker = std::function<QString(QWidget* parent, const QString& start)>;

// The "Directory Format" page: the root buttons "<Current Folder> = *8" and "Use Folder",
// "Add \" (which puts in the level separator "/"), the placeholder buttons and the shared
// format controls. Selecting a stored format loads and stores it.
class DirectoryFormatPage : public FormatPageBase {
  Q_OBJECT

 public:
  DirectoryFormatPage(Reporter& reporter, QWidget* parent = nullptr);

  void open(const std::string& format, const ParsedDirFormat& parsed, const std::vector<std::string>& stored,
            const std::string& lastFolder);
  void setFolderPicker(FolderPicker picker) { picker_ = std::move(picker); }
  const ParsedDirFormat& committedParsed() const { return committedParsed_; }
  // The folder "Use Folder" chose last (where the picker starts).
  const std::string& lastFolder() const { return lastFolder_; }

 protected:
  FormatBoxEdit expand(const std::string& text, std::size_t caret) const override;
  std::optional<int> store(std::vector<std::string>& list, const std::string& text) override;
  void loadEntry(int row) override;
  void afterLastDeleted() override { storeFormat(); }
  void afterStoreClicked() override;
  void snapshotParsed() override { committedParsed_ = parsed_; }

 private:
  void addPlaceholderButtons();
  void onCurrentFolderRoot();
  void onUseFolder();
  void showRooted(const FormatBoxEdit& edit);

  Reporter& reporter_;
  FolderPicker picker_;
  ParsedDirFormat parsed_;
  ParsedDirFormat committedParsed_;
  std::string root_;  // the root put at the start last, by either root button
  std::string lastFolder_;
};

// The program's folder picker: the platform's folder dialog.
QString PickFolderWithDialog(QWidget* parent, const QString& start);

}  // namespace virelo::ui
