// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "formats/parsed_format.h"
#include "model/reporter.h"
#include "ui/format_options/format_page_base.h"

class QCheckBox;

namespace virelo::ui {

// The "Filename Format" page: the six placeholder check boxes (ticking one puts its
// placeholder in at the caret, unticking takes its first occurrence out), "<Ignore> = *0",
// and the shared format controls. `parsed()` is the format last stored, selected or loaded.
class FilenameFormatPage : public FormatPageBase {
  Q_OBJECT

 public:
  FilenameFormatPage(Reporter& reporter, QWidget* parent = nullptr);

  // Opens the page on the main window's values: the box shows `format`, the boxes of
  // `parsed`'s placeholders are ticked, the list holds `stored` with `format` selected.
  void open(const std::string& format, const ParsedFormat& parsed, const std::vector<std::string>& stored);
  const ParsedFormat& committedParsed() const { return committedParsed_; }

 protected:
  FormatBoxEdit expand(const std::string& text, std::size_t caret) const override;
  void afterTyping(const FormatBoxEdit& edit) override;
  std::optional<int> store(std::vector<std::string>& list, const std::string& text) override;
  void loadEntry(int row) override;
  void afterEmpty() override;
  void afterLastDeleted() override;
  void snapshotParsed() override { committedParsed_ = parsed_; }

 private:
  void tickPlaceholdersOf(const ParsedFormat& format);
  void untickAll();
  QCheckBox* boxOf(const std::string& placeholder) const;
  // Ticks or unticks a box without editing the format.
  static void setTicked(QCheckBox* box, bool ticked);
  void onPlaceholderToggled(int index, bool ticked);

  Reporter& reporter_;
  std::array<QCheckBox*, 6> placeholderBoxes_{};
  ParsedFormat parsed_;
  ParsedFormat committedParsed_;
};

}  // namespace virelo::ui
