// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QWidget>

#include "formats/format_typing.h"
#include "ui/widgets/named_controls.h"

class QComboBox;
class QGridLayout;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace virelo::ui {

// What the two format pages share: the format box with its typing codes, the separator
// box, "Add Separator", "Store Format", "Empty", and the list of stored formats with
// "Delete Format", "Edit Format", "Move up" and "Move Down". A page adds its placeholder
// controls to placeholderArea() and says how a text is stored and loaded.
class FormatPageBase : public QWidget {
  Q_OBJECT

 public:
  // `kind` is "Filename" or "Directory" (the group boxes' titles); `listId` the list's id.
  FormatPageBase(const QString& kind, int editId, int listId, bool sortedSeparators, QWidget* parent);

  // The page's OK and Apply step: stores the box's text; false (the parser has spoken)
  // when it is rejected. On success the committed values below are those of the page.
  bool commit();
  const std::string& committedFormat() const { return committedFormat_; }
  const std::vector<std::string>& committedList() const { return committedList_; }

  QLineEdit* formatBox() const { return box_; }
  QListWidget* storedList() const { return list_; }

 signals:
  void modified();

 protected:
  // Fills the list and the box as the page shows them when it opens.
  void showStartValues(const std::vector<std::string>& stored, const std::string& format);
  QGridLayout* placeholderArea() const { return placeholders_; }
  // Puts the controls of placeholderArea() into the tab order where they sit: right after
  // the format box, row by row. A page calls it once it has filled the area.
  void orderPlaceholderTabs();

  // Puts `text` in place of the box's selection (at the caret when none) and gives the box
  // the focus back; the typing codes then run on the new text.
  void insertText(const QString& text);
  void setBoxText(const std::string& text, std::size_t caret);
  std::string boxText() const;
  std::vector<std::string> entries() const;
  void showEntries(const std::vector<std::string>& list, int selected);
  int selectedRow() const;

  // StoreFormat: parses the box's text, puts it in the list when valid, selects it and
  // gives the list the focus.
  bool storeFormat();

  virtual FormatBoxEdit expand(const std::string& text, std::size_t caret) const = 0;
  virtual void afterTyping(const FormatBoxEdit& edit) { (void)edit; }
  // Parses `text` into the page's parsed format and stores it when valid.
  virtual std::optional<int> store(std::vector<std::string>& list, const std::string& text) = 0;
  // Loads the selected entry as a selection in the list does.
  virtual void loadEntry(int row) = 0;
  // What "Empty" does beyond clearing the box.
  virtual void afterEmpty() {}
  // What "Delete Format" does when the list became empty.
  virtual void afterLastDeleted() = 0;
  // What "Store Format" does after storing.
  virtual void afterStoreClicked() {}
  virtual void snapshotParsed() = 0;

  // Remembers the box's selection when it loses the focus (the box drops it then), so that
  // a button's insertion still replaces it.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build(const QString& kind, int editId, int listId, bool sortedSeparators);
  QWidget* buildComposeGroup(const QString& kind, int editId, bool sortedSeparators);
  QWidget* buildStoredGroup(const QString& kind, int listId);
  void onTextChanged();
  void onEmpty();
  void onDelete();
  void onEdit();
  void onMove(bool up);

  QLineEdit* box_ = nullptr;
  QComboBox* separator_ = nullptr;
  QListWidget* list_ = nullptr;
  QGridLayout* placeholders_ = nullptr;
  bool expanding_ = false;
  int savedSelectionStart_ = -1;
  int savedSelectionLength_ = 0;
  std::string committedFormat_;
  std::vector<std::string> committedList_;
};

}  // namespace virelo::ui
