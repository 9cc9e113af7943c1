// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

#include <QString>
#include <QStringList>

#include "model/list_columns.h"
#include "codecs/id3v1_values.h"
#include "codecs/id3v2_values.h"
#include "ui/main_window/main_window.h"

class QTableView;

namespace virelo::test {

// Drives the main window as a user does: opens it on a folder, clicks rows, reads cells.
class WindowDriver {
 public:
  // Opens the window with the settings file `settingsPath` and, when `folder` is not
  // empty, waits until that folder is loaded.
  WindowDriver(const std::string& settingsPath, const std::string& folder);
  ~WindowDriver();

  ui::MainWindow& window() { return *window_; }
  QTableView* list(ListKind kind) const;
  QTableView* currentList() const;
  // The text of a cell of a list, by column name.
  QString cell(ListKind kind, int row, const std::string& column) const;
  // The row of a list showing the file `name`, or -1.
  int rowOf(ListKind kind, const std::string& name) const;
  // A left click on a row of the visible list, with the given keyboard modifiers.
  void clickRow(ListKind kind, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  // Replaces the messages and questions of the window: every message is collected and
  // every question answered with `answer`.
  static QStringList& messages();
  static void answerQuestions(bool answer);

 private:
  std::unique_ptr<ui::MainWindow> window_;
};

// The ID3v1.1 and ID3v2 tags of a file as the core reads them.
ID3v1Values ReadV1(const std::string& path);
ID3v2Values ReadV2(const std::string& path);

}  // namespace virelo::test
