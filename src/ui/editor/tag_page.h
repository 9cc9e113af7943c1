// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model/workspace.h"
#include "operations/operation_context.h"
#include "operations/tab.h"
#include "settings/settings.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace virelo::ui {

class CoverPanel;

// One tag editor page: the ID3v1.1 page (Tab::id3v1) or the ID3v2.x page (Tab::id3v2).
// Seven fields with a check box each, and the buttons Case, Empty, All, None, Invert.
// The page shows and edits the page of the operation context's EditorValues that belongs
// to its tab; the core's field enabling changes those values, and the page shows them.
class TagPage : public QWidget {
  Q_OBJECT

 public:
  TagPage(Tab tab, EditorValues& editor, const Settings& settings, QWidget* parent = nullptr);

  Tab tab() const { return tab_; }
  // The cover under the fields of the ID3v2.x page; null on the ID3v1.1 page.
  CoverPanel* coverPanel() const { return coverPanel_; }

  // Fills the fields from a row's cell texts of the page's list (row -1: empty texts),
  // with the genre rules of each page; clears the modified and genre-changed marks.
  void fillFromRow(const Workspace& workspace, int row);
  // The same with several rows selected: a field whose value differs among the selected
  // rows shows empty with the hint "(different values)" (and says so to a screen reader),
  // and no write touches it until the user types into it (FillEditorPageFromSelection).
  void fillFromSelection(const Workspace& workspace, int row, const std::vector<int>& selectedRows);
  // Takes the values on screen into the editor values. The ID3v1.1 page refuses a value
  // it cannot store: it says why in a message box, puts the focus on the box, and leaves
  // the editor values as they were; false then.
  bool takeValues();
  // Shows the enabled/checked states of the editor values' fields (after the core's
  // field enabling changed them).
  void showFieldStates();
  // The modification check: whether the page was edited since the last check or filling
  // (never right after setIgnoreOnce); resets the marks.
  bool checkModified();
  void setIgnoreOnce();
  // The edits taken by the last modification check stay pending: the next check says
  // modified again (a write of them failed and the user may try once more).
  void keepModified() { keptModified_ = true; }
  bool modified() const { return modified_; }
  void setModified(bool modified) { modified_ = modified; }
  // The check box states, for the "TagBoxes" settings.
  FieldSwitches tagBoxes() const;

  // Shows a refused value's message; a message box unless replaced (the tests replace it).
  using MessageHandler = std::function<void(const QString&)>;
  void setMessageHandler(MessageHandler handler) { showMessage_ = std::move(handler); }

 public slots:
  void correctCase();
  void empty();
  void selectAll();
  void selectNone();
  void invert();

 signals:
  // Enter on the page: the main window runs Write Tags.
  void writeTagsRequested();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  EditorPage& page();
  const EditorPage& page() const;
  void buildFields(QGridLayout* grid);
  void buildButtons(QGridLayout* grid);
  QLabel* addLabel(QGridLayout* grid, int row, int column, int id, const QString& text, QWidget* buddy);
  QCheckBox* addCheckBox(QGridLayout* grid, int row, int column, TagField field, const QString& name);
  void onCheckBoxToggled(TagField field, bool checked);
  void onGenrePicked(int index);
  void showFieldState(TagField field);
  // The hint and accessible description of a field whose value differs among the files.
  void showDifference(TagField field);
  QWidget* boxOf(TagField field) const;
  // Whether the user typed into the field's box since it was filled.
  bool typedInto(TagField field) const;
  // Puts the editor value of a text field on screen. A box whose text stays keeps its
  // modification mark; a new text clears it.
  void showText(TagField field);
  void showTexts();
  // The genre box shows the page's genre text as the first genre name it begins with, or
  // (on the ID3v2.x page, whose box takes any text) as typed when none does.
  void showGenreText();
  void showGenreItem(int index);
  QString boxText(TagField field) const;
  void setMark(TagField field, bool marked);
  bool anyMark() const;
  bool takeId3v1Values();
  void takeId3v2Values();
  void refuse(TagField field, const QString& message);

  Tab tab_;
  EditorValues& editor_;
  const Settings& settings_;
  bool modified_ = false;
  bool ignoreOnce_ = true;
  bool genreChanged_ = false;
  bool genreTyped_ = false;  // text typed into the ID3v2.x genre box since the last fill
  bool keptModified_ = false;
  std::vector<std::string> genreNames_;
  std::array<QLineEdit*, 7> lineEdits_{};  // null for Genre, and for the ID3v2.x Comment
  std::array<QCheckBox*, 7> checkBoxes_{};
  QPlainTextEdit* commentEdit_ = nullptr;  // the ID3v2.x Comment
  QComboBox* genreBox_ = nullptr;
  MessageHandler showMessage_;
  CoverPanel* coverPanel_ = nullptr;
};

}  // namespace virelo::ui
