// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <functional>
#include <string>

#include <QColor>

#include "model/list_columns.h"
#include "ui/preferences/preferences_page.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;

namespace virelo::ui {

// The pages have no signals or slots of their own, so they do without Q_OBJECT.

class ColumnBoxesWidget;

// "ID3v1.1 Tab" and "ID3v2.x Tab": empty pages that group their children in the tree.
class GroupPage : public PreferencesPageWidget {
 public:
  using PreferencesPageWidget::PreferencesPageWidget;
  void commit(Settings&) const override {}
};

// "ID3v1.1 Export Tags" / "ID3v2.x Export Tags": the exported columns in their order and
// the flag that shows this page before every export.
class ExportPage : public PreferencesPageWidget {
 public:
  ExportPage(ListKind list, const ExportSettings& current, QWidget* parent = nullptr);
  void commit(Settings& settings) const override;

 private:
  ListKind list_;
  ColumnBoxesWidget* boxes_ = nullptr;
  QCheckBox* prompt_ = nullptr;
};

// "ID3v1.1 Show/Hide Columns" / "ID3v2.x Show/Hide Columns": which columns a list shows and
// in which order. Columns shown again get their default widths of the list's client width.
class ColumnsPage : public PreferencesPageWidget {
 public:
  ColumnsPage(ListKind list, const ColumnLayout& current, std::function<int()> clientWidth,
              QWidget* parent = nullptr);
  void commit(Settings& settings) const override;

 private:
  ListKind list_;
  std::function<int()> clientWidth_;
  ColumnBoxesWidget* boxes_ = nullptr;
};

// "Correct Case": the four texts that steer case correction.
class CorrectCasePage : public PreferencesPageWidget {
 public:
  CorrectCasePage(const Preferences& current, QWidget* parent = nullptr);
  void commit(Settings& settings) const override;

 private:
  void useDefaults();
  std::array<QLineEdit*, 4> boxes_{};  // symbols, prefix words, upper-case words, lower-case words
};

// Picks a colour; an invalid colour when the user cancelled.
using ColourChooser = std::function<QColor(QWidget* parent)>;

// "Colors": the four colours of each list.
class ColoursPage : public PreferencesPageWidget {
 public:
  ColoursPage(const Preferences& current, ColourChooser chooser, QWidget* parent = nullptr);
  void commit(Settings& settings) const override;

 private:
  void setColours(const ListColours& v1, const ListColours& v2);
  void setColour(std::size_t row, Colour colour);

  ColourChooser chooser_;
  std::array<Colour, 8> colours_{};  // v1 background, text, untagged background, untagged text; then v2
  std::array<QFrame*, 8> swatches_{};
};

// "Copy Tags": the fields a copy between the tag versions copies, and the flag that shows
// this page before every copy.
class CopyTagsPage : public PreferencesPageWidget {
 public:
  CopyTagsPage(const Preferences& current, QWidget* parent = nullptr);
  void commit(Settings& settings) const override;

 private:
  FieldSwitches fields() const;
  void setFields(const FieldSwitches& fields);

  std::array<QCheckBox*, 7> fieldChecks_{};  // indexed by TagField
  QCheckBox* prompt_ = nullptr;
};

// "Miscellaneous": keep the files' time stamps, load the last folder at start, the ID3v1
// text encoding, and the previews of the batches that rename, move or tag from names.
class MiscellaneousPage : public PreferencesPageWidget {
 public:
  MiscellaneousPage(const Preferences& current, QWidget* parent = nullptr);
  void commit(Settings& settings) const override;

 private:
  QCheckBox* keepTime_ = nullptr;
  QCheckBox* autoLoad_ = nullptr;
  QCheckBox* previewRenames_ = nullptr;
  QCheckBox* previewTagsFromNames_ = nullptr;
  QComboBox* encoding_ = nullptr;
};

// The box "ID3v1 text encoding" (combo1601): the offered code pages by caption, each
// item's data its iconv name, `current` selected (added by its name when not offered).
QComboBox* MakeID3v1EncodingBox(QWidget* parent, const std::string& current);

}  // namespace virelo::ui
