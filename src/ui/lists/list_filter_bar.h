// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

namespace virelo::ui {

// The filter box above the file lists: what the user types there narrows the current list
// to the files that match (the core reads the text, see model/list_filter.h). Beside it, a
// message says why a malformed filter is not used, and the box is marked then. Escape in
// the box clears it (the main window hands the key over).
class ListFilterBar : public QWidget {
  Q_OBJECT

 public:
  explicit ListFilterBar(QWidget* parent = nullptr);

  QLineEdit* box() const { return box_; }
  QLabel* message() const { return message_; }
  QString text() const;
  // Focuses the box with its text selected, so that typing replaces it.
  void focusBox();
  void clear();
  // Shows why the filter is malformed, and marks the box; an empty text takes both away.
  void showError(const QString& error);

 signals:
  // The text changed: by typing, by a paste, by Escape or through assistive technology.
  void filterChanged(const QString& text);
  // The box took the focus: typing is likely to follow.
  void boxFocused();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* box_ = nullptr;
  QLabel* message_ = nullptr;
};

}  // namespace virelo::ui
