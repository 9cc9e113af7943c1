// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/support/window_driver.h"

#include <QTableView>
#include <QTest>

#include "codecs/id3v1_file.h"
#include "codecs/id3v2.h"
#include "operations/list_rows.h"
#include "ui/lists/file_list_pane.h"
#include "ui/main_window/gui_reporter.h"

namespace virelo::test {

namespace {

// The answer given to every question; each driver resets it to true.
bool questionAnswer = true;

// Every text is recorded; a question gets the stored answer, and a plain message always returns
// true.
bool CollectMessage(const QString& text, bool question) {
  WindowDriver::messages().append(text);
  return question ? questionAnswer : true;
}

}  // namespace

// A function-local static, so the list outlives any driver and its messages can still be read
// after the window is gone; each driver's constructor clears it.
QStringList& WindowDriver::messages() {
  static QStringList collected;
  return collected;
}

void WindowDriver::answerQuestions(bool answer) { questionAnswer = answer; }

WindowDriver::WindowDriver(const std::string& settingsPath, const std::string& folder) {
  messages().clear();
  questionAnswer = true;
  // The hook is installed before the window is built, so messages shown while it starts are
  // collected too.
  ui::GuiReporter::setMessageHook(&CollectMessage);
  ui::StartOptions options;
  options.settingsPath = settingsPath;
  if (!folder.empty()) options.folder = folder;
  window_ = std::make_unique<ui::MainWindow>(options);
  window_->resize(1000, 700);
  window_->show();
  if (!QTest::qWaitForWindowExposed(window_.get())) qWarning("window not exposed");
  if (!folder.empty()) {
    // "Status: 12 Files", with a note in brackets after a load of subfolders.
    QTRY_VERIFY_WITH_TIMEOUT(!window_->loading() && window_->statusLine().contains(QStringLiteral(" Files")), 10000);
  }
}

// The window is destroyed before the hook is removed, so messages shown while it closes are still
// collected.
WindowDriver::~WindowDriver() {
  window_.reset();
  ui::GuiReporter::setMessageHook(nullptr);
}

QTableView* WindowDriver::list(ListKind kind) const { return window_->listPane(kind)->tableView(); }

QTableView* WindowDriver::currentList() const { return window_->currentListPane()->tableView(); }

// The column name becomes a column number through FindColumn, and the text comes from the view's
// model, as the list displays it.
QString WindowDriver::cell(ListKind kind, int row, const std::string& column) const {
  const int index = FindColumn(kind, column);
  return list(kind)->model()->index(row, index).data().toString();
}

// Searches the workspace's rows, not the view, one by one; -1 when no row shows that file name.
int WindowDriver::rowOf(ListKind kind, const std::string& name) const {
  const Workspace& ws = window_->workspace();
  for (int row = 0; row < RowCount(ws, kind); ++row) {
    if (RowLocation(ws, kind, row).fileName == name) return row;
  }
  return -1;
}

void WindowDriver::clickRow(ListKind kind, int row, Qt::KeyboardModifiers modifiers) {
  QTableView* view = list(kind);
  const QModelIndex index = view->model()->index(row, 0);
  // Scrolling first keeps the row's rectangle inside the viewport, so the click lands on it.
  view->scrollTo(index);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, view->visualRect(index).center());
}

ID3v1Values ReadV1(const std::string& path) { return ID3v1File::Read(path); }

ID3v2Values ReadV2(const std::string& path) { return ReadID3v2(path); }

}  // namespace virelo::test
