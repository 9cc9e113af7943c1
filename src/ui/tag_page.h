#pragma once

#include <QWidget>

#include "model/workspace.h"
#include "operations/operation_context.h"
#include "operations/tab.h"
#include "settings/settings.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace virelo::ui {

// One tag editor page: the ID3v1.1 page (Tab::id3v1) or the ID3v2.x page (Tab::id3v2).
// Seven fields with a check box each, and the buttons Case, Empty, All, None, Invert.
// The page shows and edits the page of the operation context's EditorValues that belongs
// to its tab; the core's field enabling changes those values, and the page shows them.
class TagPage : public QWidget {
  Q_OBJECT

 public:
  TagPage(Tab tab, EditorValues& editor, const Settings& settings, QWidget* parent = nullptr);

  Tab tab() const { return tab_; }

  // Fills the fields from a row's cell texts of the page's list (row -1: empty texts),
  // with the genre rules of each page; clears the modified and genre-changed marks.
  void fillFromRow(const Workspace& workspace, int row);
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
  bool modified() const { return modified_; }
  void setModified(bool modified) { modified_ = modified; }
  // The check box states, for the "TagBoxes" settings.
  FieldSwitches tagBoxes() const;

 public slots:
  void correctCase();
  void empty();
  void selectAll();
  void selectNone();
  void invert();

 signals:
  // Enter on the page: the main window runs Write Tags.
  void writeTagsRequested();

 private:
  Tab tab_;
  EditorValues& editor_;
  const Settings& settings_;
  bool modified_ = false;
  bool ignoreOnce_ = true;
  bool genreChanged_ = false;
};

}  // namespace virelo::ui
