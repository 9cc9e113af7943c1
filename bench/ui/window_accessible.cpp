// SPDX-License-Identifier: GPL-3.0-or-later
// How the window keeps up with a big folder while a screen reader listens: Qt's AT-SPI
// bridge is active (the program runs under with_accessibility_bus.sh, which starts the
// accessibility bus and switches it on, as a desktop does whenever a screen reader runs; Qt's
// offscreen platform has no accessibility at all). The window is driven by real key and
// mouse events: F5 loads the folder, a click on the FilePath header sorts, Ctrl+A selects
// every file, Ctrl+I inverts the selection, Ctrl+T runs a batch (Correct Case of Tags)
// over a block of rows chosen by a click and a Shift+click, and F5 loads again with every
// row selected. For the load and the batch it
// reports the longest time the window went without handling events; for the others the
// time from the event to the repainted list. Run plainly, it runs on the offscreen platform
// without accessibility, for comparison.
//
//   bench/ui/with_accessibility_bus.sh bench-window_accessible [FILES [FOLDER [BATCH_ROWS]]]
//   (default 100000 files in a temporary folder and a batch of 2000 rows; a FOLDER that is
//   missing or empty is filled with FILES files and kept, so that later runs reuse it)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "model/list_columns.h"
#include "model/sort_rows.h"
#include "bench_folder.h"
#include "support/temp_dir.h"
#include "ui/lists/file_list_pane.h"
#include "ui/main_window/command_ids.h"
#include "ui/main_window/main_window.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The longest gap between two turns of the event loop while `action` runs.
template <typename Action>
qint64 LongestWait(Action action) {
  QElapsedTimer sinceTick;
  qint64 longest = 0;
  QTimer ticker;
  ticker.setInterval(5);
  QObject::connect(&ticker, &QTimer::timeout, [&] { longest = std::max(longest, sinceTick.restart()); });
  sinceTick.start();
  ticker.start();
  action();
  longest = std::max(longest, sinceTick.elapsed());
  ticker.stop();
  return longest;
}

// Time of one real event and the list's repaint after it.
template <typename Action>
double Timed(QTableView* view, Action action) {
  const auto start = Clock::now();
  action();
  QApplication::processEvents();
  view->viewport()->repaint();
  return MsSince(start);
}

// The machine's load (1, 5 and 15 minutes): every figure depends on it on a shared machine.
std::string LoadAverage() {
  std::ifstream file("/proc/loadavg");
  std::string one, five, fifteen;
  file >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

QPoint RowPoint(QTableView* view, int row) {
  return view->visualRect(view->model()->index(row, virelo::kFileNameColumn)).center();
}

}  // namespace

int main(int argc, char** argv) {
  const int files = argc > 1 ? std::atoi(argv[1]) : 100000;
  virelo::test::TempDir temp;
  const std::string folder = argc > 2 ? std::string(argv[2]) : std::string(temp / "music");
  const int batchRows = argc > 3 ? std::atoi(argv[3]) : 2000;
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // every line, even if the program is killed
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (!std::filesystem::exists(folder) || std::filesystem::is_empty(folder)) {
    std::filesystem::create_directories(folder);
    std::printf("making %d files...\n", files);
    virelo::bench::MakeTaggedFolder(folder, files, "title");  // lower case, so that Correct Case of Tags has work to do
  }
  QApplication app(argc, argv);

  virelo::ui::StartOptions options;
  options.settingsPath = temp / "bench.ini";
  virelo::ui::MainWindow window(options);
  window.resize(1200, 800);
  window.show();
  window.activateWindow();  // a virtual X server has no window manager to do it
  if (!QTest::qWaitForWindowActive(&window)) std::printf("the window was not activated\n");
  // The bridge switches itself on once it has reached the accessibility bus. Run plainly on
  // the offscreen platform, the program gives the same figures without accessibility.
  const bool offscreen = QGuiApplication::platformName() == QStringLiteral("offscreen");
  for (int i = 0; i < 50 && !offscreen && !QAccessible::isActive(); ++i) QTest::qWait(100);
  if (!QAccessible::isActive() && !offscreen) {
    std::printf("Qt's accessibility is not active: run this under bench/ui/with_accessibility_bus.sh\n");
    return 1;
  }
  std::printf("load average                   %s\n", LoadAverage().c_str());
  std::printf("accessibility                  %s (%s platform)\n", QAccessible::isActive() ? "on" : "off",
              qPrintable(QGuiApplication::platformName()));
  virelo::ui::FileListPane* pane = window.currentListPane();
  QTableView* view = pane->tableView();
  view->setFocus();
  window.workspace().currentFolder = folder;

  const qint64 loadWait = LongestWait([&] { QTest::keyClick(view, Qt::Key_F5); });
  std::printf("files                          %d\n", window.workspace().fileCount);
  std::printf("longest wait for events (load) %lld ms\n", static_cast<long long>(loadWait));

  QHeaderView* header = view->horizontalHeader();
  // The middle of the FilePath header: a click near its edge would grab the resize handle.
  const auto clickFilePath = [&] {
    view->horizontalScrollBar()->setValue(header->sectionPosition(virelo::kFilePathColumn));
    const int px = header->sectionViewportPosition(virelo::kFilePathColumn) + header->sectionSize(virelo::kFilePathColumn) / 2;
    const QPoint at(px, header->height() / 2);
    return Timed(view, [&] { QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at); });
  };
  std::vector<virelo::ID3v1Record*> copy = window.workspace().id3v1Rows;
  const auto coreStart = Clock::now();
  virelo::SortRows(copy, virelo::kFilePathColumn, true);
  const double coreSortMs = MsSince(coreStart);
  const double sortMs = clickFilePath();
  const double sortBackMs = clickFilePath();
  std::printf("header click FilePath          %.1f ms (and again, descending: %.1f ms; the core's SortRows: %.1f ms)\n",
              sortMs, sortBackMs, coreSortMs);
  if (pane->sortColumn() != virelo::kFilePathColumn) std::printf("the click did not sort by FilePath\n");

  view->setFocus();
  const double selectAllMs = Timed(view, [&] { QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier); });
  const double invertMs = Timed(view, [&] { QTest::keyClick(view, Qt::Key_I, Qt::ControlModifier); });
  const double invertBackMs = Timed(view, [&] { QTest::keyClick(view, Qt::Key_I, Qt::ControlModifier); });
  std::printf("Select All (Ctrl+A)            %.1f ms\n", selectAllMs);
  std::printf("Invert Selection (Ctrl+I)      %.1f ms (and back: %.1f ms)\n", invertMs, invertBackMs);
  if (static_cast<int>(pane->selectedRows().size()) != view->model()->rowCount()) {
    std::printf("Select All and two inversions left %zu rows selected\n", pane->selectedRows().size());
  }
  const bool wasAscending = pane->sortAscending();
  const double sortSelectedMs = clickFilePath();
  std::printf("header click, all selected     %.1f ms\n", sortSelectedMs);
  if (pane->sortAscending() == wasAscending) std::printf("the click did not sort again\n");

  // A block of rows: a click on the first visible row, Shift+End-free: Shift+click on a row
  // scrolled into view below it.
  view->scrollToTop();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, RowPoint(view, 0));
  const int last = std::min(batchRows, view->model()->rowCount()) - 1;
  view->scrollTo(view->model()->index(last, virelo::kFileNameColumn));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, RowPoint(view, last));
  const auto selected = pane->selectedRows().size();
  const auto batchStart = Clock::now();
  const qint64 batchWait = LongestWait([&] { QTest::keyClick(view, Qt::Key_T, Qt::ControlModifier); });
  std::printf("batch over %zu rows             %.0f ms, longest wait for events %lld ms\n", selected, MsSince(batchStart),
              static_cast<long long>(batchWait));

  // A second load, with every row selected: the list is emptied and filled again.
  QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
  const qint64 reloadWait = LongestWait([&] { QTest::keyClick(view, Qt::Key_F5); });
  std::printf("longest wait for events (load again, all selected) %lld ms\n", static_cast<long long>(reloadWait));
  std::printf("load average                   %s\n", LoadAverage().c_str());
  return 0;
}
