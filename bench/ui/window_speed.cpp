// SPDX-License-Identifier: GPL-3.0-or-later
// How the desktop program keeps up with a big folder: the window's load against the
// core's load of the same folder, the longest time the window went without handling
// events during the load, the first paint of the list, a header click (sort and repaint)
// per column against the core's SortRows, Select All, Invert Selection, scrolling from
// top to bottom, and the memory per loaded file. Runs on the offscreen platform.
//
//   bench-window_speed [FILES [FOLDER]]   (default 100000 files in a temporary folder; a
//   FOLDER that is missing or empty is filled with FILES files and kept)
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "model/folder_loader.h"
#include "model/list_columns.h"
#include "model/sort_rows.h"
#include "bench_folder.h"
#include "support/temp_dir.h"
#include "ui/lists/file_list_pane.h"
#include "ui/main_window/main_window.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    long value = 0;
    if (key == "VmRSS:" && status >> value) return value;
  }
  return 0;
}

// Time of one action followed by a full repaint of the list.
template <typename Action>
double Timed(QTableView* view, Action action) {
  const auto start = Clock::now();
  action();
  view->viewport()->repaint();
  return MsSince(start);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const int files = argc > 1 ? std::atoi(argv[1]) : 100000;
  virelo::test::TempDir temp;
  std::string folder = argc > 2 ? argv[2] : temp / "music";
  // A given folder that is missing or empty is filled, so that later runs can reuse it.
  if (!std::filesystem::exists(folder) || std::filesystem::is_empty(folder)) {
    std::filesystem::create_directories(folder);
    std::printf("making %d files...\n", files);
    virelo::bench::MakeTaggedFolder(folder, files, "Title");
  }
  QApplication app(argc, argv);

  // The core's load of the folder (what virelo-cli does before it prints).
  double coreLoadMs = 0;
  {
    virelo::Workspace ws;
    ws.currentFolder = folder;
    virelo::Reporter quiet;
    virelo::FolderLoader(ws, quiet).LoadFolder();  // warms the page cache
    const auto start = Clock::now();
    virelo::Workspace timed;
    timed.currentFolder = folder;
    virelo::FolderLoader(timed, quiet).LoadFolder();
    coreLoadMs = MsSince(start);
  }

  virelo::ui::StartOptions options;
  options.settingsPath = temp / "qxa.ini";
  virelo::ui::MainWindow window(options);
  window.resize(1200, 800);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) std::printf("the window was not shown\n");
  QTableView* view = window.currentListPane()->tableView();
  window.workspace().currentFolder = folder;

  // The longest gap between two turns of the event loop while the window loads.
  QElapsedTimer sinceTick;
  qint64 longestGap = 0;
  QTimer ticker;
  ticker.setInterval(5);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    longestGap = std::max(longestGap, sinceTick.restart());
  });
  const long rssBefore = ResidentKiB();
  sinceTick.start();
  ticker.start();
  auto start = Clock::now();
  window.runCommand(virelo::ui::kRefresh);
  const double windowLoadMs = MsSince(start);
  ticker.stop();
  const long rssAfter = ResidentKiB();
  const double firstPaintMs = Timed(view, [] {});

  std::printf("files                          %d\n", window.workspace().fileCount);
  std::printf("core load                      %.0f ms\n", coreLoadMs);
  std::printf("window load                    %.0f ms (%.2fx the core load)\n", windowLoadMs, windowLoadMs / coreLoadMs);
  std::printf("longest wait for events (load) %lld ms\n", static_cast<long long>(longestGap));
  std::printf("first paint after the load     %.1f ms\n", firstPaintMs);
  std::printf("memory per loaded file         %.0f bytes (RSS growth)\n",
              (rssAfter - rssBefore) * 1024.0 / std::max(1, window.workspace().fileCount));

  QHeaderView* header = view->horizontalHeader();
  double worstClick = 0;
  int worstColumn = -1;
  double worstRatio = 0;
  for (int column = 0; column < view->model()->columnCount(); ++column) {
    std::vector<virelo::ID3v1Record*> copy = window.workspace().id3v1Rows;
    const auto coreStart = Clock::now();
    virelo::SortRows(copy, column, true);
    const double coreSortMs = MsSince(coreStart);
    view->scrollTo(view->model()->index(0, column));
    // The middle of the section: a click near its edge would grab the resize handle.
    const int px = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    const double clickMs = Timed(view, [&] {
      QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(px, header->height() / 2));
    });
    if (clickMs > worstClick) {
      worstClick = clickMs;
      worstColumn = column;
    }
    worstRatio = std::max(worstRatio, clickMs / std::max(coreSortMs, 0.001));
    std::printf("header click %-15s %7.1f ms (core SortRows %6.1f ms)\n",
                virelo::ColumnNames(virelo::ListKind::v1)[static_cast<size_t>(column)].c_str(), clickMs, coreSortMs);
  }
  std::printf("slowest header click           %.1f ms (%s)\n", worstClick,
              worstColumn >= 0 ? virelo::ColumnNames(virelo::ListKind::v1)[static_cast<size_t>(worstColumn)].c_str() : "-");

  const double selectAllMs = Timed(view, [&] { window.runCommand(virelo::ui::kSelectAllFiles); });
  const double invertMs = Timed(view, [&] { window.runCommand(virelo::ui::kInvertFileSelection); });
  const double invertBackMs = Timed(view, [&] { window.runCommand(virelo::ui::kInvertFileSelection); });
  std::printf("Select All                     %.1f ms\n", selectAllMs);
  std::printf("Invert Selection               %.1f ms (and back: %.1f ms)\n", invertMs, invertBackMs);

  QScrollBar* bar = view->verticalScrollBar();
  double worstStep = 0;
  const auto scrollStart = Clock::now();
  for (int value = bar->minimum(); value <= bar->maximum(); value += std::max(1, (bar->maximum() - bar->minimum()) / 200)) {
    worstStep = std::max(worstStep, Timed(view, [&] { bar->setValue(value); }));
  }
  const double jumpMs = Timed(view, [&] { view->scrollToBottom(); });
  std::printf("scrolling top to bottom        %.0f ms in 200 steps, slowest step %.1f ms, jump to the end %.1f ms\n",
              MsSince(scrollStart), worstStep, jumpMs);
  return 0;
}
