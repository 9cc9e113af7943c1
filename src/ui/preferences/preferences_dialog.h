// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include <QDialog>

#include "settings/settings.h"
#include "ui/preferences/preferences_pages.h"

class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace virelo::ui {

class PreferencesCaptionBar;

// The ten pages, in their order in the tree.
enum class PreferencesPage {
  id3v1Tab,       // "ID3v1.1 Tab" (groups the two pages below)
  id3v2Tab,       // "ID3v2.x Tab"
  id3v1Export,    // "ID3v1.1 Export Tags"
  id3v2Export,    // "ID3v2.x Export Tags"
  id3v1Columns,   // "ID3v1.1 Show/Hide Columns"
  id3v2Columns,   // "ID3v2.x Show/Hide Columns"
  correctCase,    // "Correct Case"
  colours,        // "Colors"
  copyTags,       // "Copy Tags"
  miscellaneous,  // "Miscellaneous"
};
inline constexpr int kPreferencesPageCount = 10;

// The modal dialog "Preferences": a tree of ten pages, a caption bar naming the shown
// page, OK and Cancel. Each page is made when it is first shown and reads its values from
// the settings given to the constructor; only the pages that were shown change anything,
// and only when the dialog is closed with OK. Escape does nothing anywhere in the dialog;
// Enter presses OK.
//
// Use:
//   Before exec(): store each list's live layout (display order and every column's width,
//   0 for a hidden column) in Settings::id3v1Columns / id3v2Columns of `current`, and call
//   setListClientWidths() with the lists' client widths (columns shown again get default
//   widths computed from them). Connect helpRequested() to the help page.
//   After exec() == QDialog::Accepted, result() holds a copy of `current` with the pages'
//   values. The caller then:
//     - applies result().id3v1Columns / id3v2Columns to the lists at once (display order
//       and widths, a width for every column) and repaints them;
//     - takes over result().preferences as a whole: the export columns and prompt flags
//       (id3v1Export, id3v2Export), the four case texts (caseSymbols, prefixWords,
//       upperWords, lowerWords), the colours (id3v1Colours, id3v2Colours, used by the lists
//       from their next repaint), the copy fields and showCopyPageFirst, keepFileTimes and loadAtStart,
//       the preview flags previewRenames and previewTagsFromNames;
//       id3v1Encoding (a changed one is put in use and the lists are read again);
//     - goes on with the export or copy that opened the dialog; after Cancel it does not,
//       and result() equals `current`.
//   Nothing outside Settings::id3v1Columns, id3v2Columns and preferences ever changes.
class PreferencesDialog : public QDialog {
  Q_OBJECT

 public:
  PreferencesDialog(const Settings& current, PreferencesPage start, QWidget* parent = nullptr);

  // `current` until the dialog is closed with OK, then `current` with the pages' values.
  // (It hides QDialog::result(); the closing code is exec()'s value or QDialog::result().)
  const Settings& result() const { return result_; }

  // The lists' client widths (the default widths of re-shown columns come from them). Until
  // called, both are kFallbackListWidth.
  void setListClientWidths(int id3v1Width, int id3v2Width);
  static constexpr int kFallbackListWidth = 800;
  // Replaces the colour chooser of the "Edit Color" buttons (a QColorDialog by default).
  void setColourChooser(ColourChooser chooser);

  PreferencesPage currentPage() const { return current_; }
  // Shows a page as selecting its tree item does.
  void showPage(PreferencesPage page);
  // The page's widget, or null when it was never shown.
  PreferencesPageWidget* pageWidget(PreferencesPage page) const;

 signals:
  // F1 on a page that has help (the export, show/hide, Correct Case, Copy Tags and
  // Miscellaneous pages).
  void helpRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildTree();
  void fitLargestPage();
  PreferencesPageWidget* makePage(PreferencesPage page);
  void display(PreferencesPage page);
  void treeSelectionMoved(QTreeWidgetItem* current, QTreeWidgetItem* previous);
  void pressOk();
  void guardKeys(QWidget* widget);

  const Settings original_;
  Settings result_;
  PreferencesPage current_;
  std::array<int, 2> clientWidths_{kFallbackListWidth, kFallbackListWidth};
  ColourChooser chooser_;
  std::array<PreferencesPageWidget*, kPreferencesPageCount> pages_{};
  std::array<QTreeWidgetItem*, kPreferencesPageCount> items_{};
  QTreeWidget* tree_ = nullptr;
  PreferencesCaptionBar* captionBar_ = nullptr;
  QStackedWidget* pageArea_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace virelo::ui
