// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "operations/operation_context.h"

class QKeyEvent;
class QPlainTextEdit;

namespace virelo::ui {

// The Lyrics page: one multi-line text (edit 1074) in which Enter starts a new line.
class LyricsPage : public QWidget {
  Q_OBJECT

 public:
  explicit LyricsPage(EditorValues& editor, QWidget* parent = nullptr);

  // Shows a file's lyrics (lines separated by LF or CR LF) and clears the edited mark.
  void showLyrics(const std::string& text);
  // Takes the text on screen into the editor values as typed (lines separated by LF).
  void takeValues();
  // Whether the text was typed in since it was last shown; resets the mark.
  bool checkEdited();
  // The text taken by the last check stays edited (writing it failed).
  void keepEdited() { edited_ = true; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  EditorValues& editor_;
  QPlainTextEdit* edit_ = nullptr;
  bool edited_ = false;
  bool showing_ = false;  // the text changes because the program shows lyrics
};

}  // namespace virelo::ui
