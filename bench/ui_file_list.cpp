// SPDX-License-Identifier: GPL-3.0-or-later
// Times the file list of 100,000 rows: the cell texts and colours the view asks for when it
// paints a screen of rows, every cell of the list once, and a click on a column header
// (sort, re-find the current file, select it).
#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>
#include <string>

#include "model/folder_loader.h"
#include "model/sort_list.h"
#include "ui/lists/file_list_model.h"
#include "ui/lists/file_list_pane.h"

namespace {

constexpr int kRows = 100000;
constexpr int kScreenRows = 40;

// A loaded folder of kRows files, made in memory (no file is read).
virelo::Workspace& HundredThousandRows() {
  static virelo::Workspace ws;
  if (!ws.locations.empty()) return ws;
  const auto n = static_cast<std::size_t>(kRows);
  ws.ResizeRecords(n);
  for (std::size_t i = 0; i < n; ++i) {
    // Scrambled numbers, so that no sort meets rows in order already.
    const std::string number = std::to_string((i * 7919) % n);
    ws.locations[i] = {"Track " + number + ".mp3", "/home/user/Music/Album " + std::to_string(i % 97) + "/Track " + number + ".mp3"};
    virelo::ID3v1Record& v1 = ws.id3v1Records[i];
    v1.title = "Title " + number;
    v1.artist = "Artist " + std::to_string(i % 331);
    v1.album = "Album " + std::to_string(i % 97);
    v1.year = std::to_string(1950 + i % 70);
    v1.track = std::to_string(i % 20);
    v1.noTag = i % 13 == 0;
    ws.mpegHeaders[i].fileSize = std::to_string(3000 + i % 9000) + ",123";
    ws.mpegHeaders[i].bitrate = "192";
  }
  ws.fileCount = kRows;
  virelo::Reporter quiet;
  virelo::FolderLoader(ws, quiet).LinkRecords();
  return ws;
}

// What the view asks for one cell when it paints it.
void PaintCell(const virelo::ui::FileListModel& model, int row, int column) {
  const QModelIndex index = model.index(row, column);
  benchmark::DoNotOptimize(model.data(index, Qt::DisplayRole));
  benchmark::DoNotOptimize(model.data(index, Qt::BackgroundRole));
  benchmark::DoNotOptimize(model.data(index, Qt::ForegroundRole));
}

void BM_PaintOneScreen(benchmark::State& state) {
  virelo::ui::FileListModel model(HundredThousandRows(), virelo::ListKind::v1);
  int top = 0;
  for (auto _ : state) {
    for (int row = top; row < top + kScreenRows; ++row) {
      for (int column = 0; column < model.columnCount(); ++column) PaintCell(model, row, column);
    }
    top = (top + 7919) % (kRows - kScreenRows);
  }
  state.SetItemsProcessed(state.iterations() * kScreenRows * model.columnCount());
}
BENCHMARK(BM_PaintOneScreen);

void BM_EveryCellOnce(benchmark::State& state) {
  virelo::ui::FileListModel model(HundredThousandRows(), virelo::ListKind::v1);
  for (auto _ : state) {
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < model.columnCount(); ++column) PaintCell(model, row, column);
    }
  }
  state.SetItemsProcessed(state.iterations() * kRows * model.columnCount());
}
BENCHMARK(BM_EveryCellOnce)->Unit(benchmark::kMillisecond);

// Each click on the same header flips the direction, so every run sorts the rows anew.
void BM_HeaderClickSort(benchmark::State& state) {
  virelo::ui::FileListPane pane(HundredThousandRows(), virelo::ListKind::v1);
  pane.resize(900, 600);
  pane.reloaded();
  pane.show();
  pane.makeCurrent(kRows / 2);
  const int column = static_cast<int>(state.range(0));
  for (auto _ : state) pane.sortByColumn(column);
  state.SetItemsProcessed(state.iterations() * kRows);
}
// FileName (text), Artist (Artist, Album, Title), Year (number), FileSize (number without commas).
BENCHMARK(BM_HeaderClickSort)->Arg(0)->Arg(2)->Arg(4)->Arg(10)->Unit(benchmark::kMillisecond);

// The core's sort alone, for comparison with the header click.
void BM_CoreSortOnly(benchmark::State& state) {
  virelo::Workspace& ws = HundredThousandRows();
  const int column = static_cast<int>(state.range(0));
  bool ascending = true;
  for (auto _ : state) {
    virelo::SortList(ws, virelo::ListKind::v1, column, ascending);
    ascending = !ascending;
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_CoreSortOnly)->Arg(0)->Arg(2)->Arg(4)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
