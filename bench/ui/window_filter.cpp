// SPDX-License-Identifier: GPL-3.0-or-later
// How fast the filter box above the list answers on a big folder: a filter typed key by
// key into the box (each key press timed until the list has repainted), then erased key
// by key, with every file selected beforehand; the longest answer per key press is the
// figure to watch (goal: under 100 ms at 100,000 files). Also Select All, Invert
// Selection and a header click while the filter is on. Runs on the offscreen platform.
//
//   bench-window_filter [FILES [FOLDER]]   (default 100000 files in a temporary folder; a
//   FOLDER that is missing or empty is filled with FILES files and kept)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "bench_folder.h"
#include "model/filter_texts.h"
#include "support/temp_dir.h"
#include "ui/lists/file_list_pane.h"
#include "ui/main_window/main_window.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Time of one action followed by a full repaint of the list.
template <typename Action>
double Timed(QTableView* view, Action action) {
  const auto start = Clock::now();
  action();
  view->viewport()->repaint();
  return MsSince(start);
}

struct KeyTimes {
  double longest = 0;
  double total = 0;
  int keys = 0;
  std::string longestAt;

  void add(double ms, const QString& text) {
    total += ms;
    ++keys;
    if (ms > longest) {
      longest = ms;
      longestAt = text.toStdString();
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const int files = argc > 1 ? std::atoi(argv[1]) : 100000;
  virelo::test::TempDir temp;
  std::string folder = argc > 2 ? argv[2] : temp / "music";
  if (!std::filesystem::exists(folder) || std::filesystem::is_empty(folder)) {
    std::filesystem::create_directories(folder);
    std::printf("making %d files...\n", files);
    virelo::bench::MakeTaggedFolder(folder, files, "Title");
  }
  QApplication app(argc, argv);
  virelo::ui::StartOptions options;
  options.settingsPath = temp / "qxa.ini";
  virelo::ui::MainWindow window(options);
  window.resize(1200, 800);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) std::printf("the window was not shown\n");
  window.workspace().currentFolder = folder;
  window.runCommand(virelo::ui::kRefresh);
  QTableView* view = window.currentListPane()->tableView();
  auto* box = window.findChild<QLineEdit*>(QStringLiteral("edit1300"));
  std::printf("files                          %d\n", window.workspace().fileCount);

  // The core's part of the first key press: folding every row's texts once.
  {
    const auto start = Clock::now();
    virelo::FilterTexts texts;
    texts.Build(window.workspace(), virelo::ListKind::v1);
    std::printf("folding the row texts (core)   %.1f ms\n", MsSince(start));
  }

  // Every file selected, as before a batch: the filter keeps the selection of the rows it shows.
  window.runCommand(virelo::ui::kSelectAllFiles);
  // Ctrl+F folds the rows' texts for the filter, so that the first key does not wait.
  const double focusMs = Timed(view, [&] { window.runCommand(virelo::ui::kFilterFiles); });
  std::printf("Ctrl+F (focus the box)         %.1f ms\n", focusMs);
  const QString typed = QStringLiteral("artist:12 -title:5 \"file 1\"");
  KeyTimes typing;
  for (const QChar c : typed) {
    const double ms = Timed(view, [&] { QTest::keyClick(box, c.toLatin1()); });
    typing.add(ms, box->text());
  }
  std::printf("typing \"%s\": %d keys, longest answer %.1f ms (after \"%s\"), mean %.1f ms, %d rows shown\n",
              typed.toStdString().c_str(), typing.keys, typing.longest, typing.longestAt.c_str(),
              typing.total / typing.keys, view->model()->rowCount());

  QHeaderView* header = view->horizontalHeader();
  const int px = header->sectionViewportPosition(virelo::kTitleColumn) + header->sectionSize(virelo::kTitleColumn) / 2;
  const double clickMs = Timed(view, [&] {
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(px, header->height() / 2));
  });
  std::printf("header click (Title), filtered  %.1f ms\n", clickMs);

  KeyTimes erasing;
  while (!box->text().isEmpty()) {
    const double ms = Timed(view, [&] { QTest::keyClick(box, Qt::Key_Backspace); });
    erasing.add(ms, box->text());
  }
  std::printf("erasing it key by key: longest answer %.1f ms (after \"%s\"), mean %.1f ms, %d rows shown\n",
              erasing.longest, erasing.longestAt.c_str(), erasing.total / std::max(1, erasing.keys),
              view->model()->rowCount());

  // A filter that shows nearly every row: the most rows to show and to keep selected.
  window.runCommand(virelo::ui::kSelectAllFiles);
  KeyTimes wide;
  for (const QChar c : QStringLiteral("-title:99999")) {
    const double ms = Timed(view, [&] { QTest::keyClick(box, c.toLatin1()); });
    wide.add(ms, box->text());
  }
  std::printf("typing \"-title:99999\": longest answer %.1f ms (after \"%s\"), %d rows shown\n", wide.longest,
              wide.longestAt.c_str(), view->model()->rowCount());
  const double selectAllMs = Timed(view, [&] { window.runCommand(virelo::ui::kSelectAllFiles); });
  const double invertMs = Timed(view, [&] { window.runCommand(virelo::ui::kInvertFileSelection); });
  std::printf("Select All, filtered            %.1f ms\n", selectAllMs);
  std::printf("Invert Selection, filtered      %.1f ms\n", invertMs);
  box->setFocus();
  const double escapeMs = Timed(view, [&] { QTest::keyClick(box, Qt::Key_Escape); });
  std::printf("Escape (every row again)        %.1f ms, %d rows shown\n", escapeMs, view->model()->rowCount());
  return 0;
}
