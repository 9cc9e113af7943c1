// SPDX-License-Identifier: GPL-3.0-or-later
// What the undo journal costs a batch: Write Tags of the ID3v2 title over 2,000 files
// written in place, without and with the journal (which reads each file's tags and flushes
// them to disk before the file changes); and the undo of such a batch.
#include <benchmark/benchmark.h>

#include <numeric>
#include <string>

#include "model/folder_loader.h"
#include "model/reporter.h"
#include "operations/undo_batch.h"
#include "operations/undo_journal.h"
#include "operations/write_tags.h"
#include "settings/settings.h"
#include "support/mp3_builder.h"
#include "support/temp_dir.h"

namespace {

using namespace virelo;

constexpr int kFiles = 2000;

// A folder of small MP3 files with an ID3v2.3 tag (with padding), audio and an ID3v1 tag,
// and a cache folder for the journal beside it.
struct Library {
  test::TempDir dir;
  test::TempDir cache;
  Library() {
    test::Id3v1Fields v1;
    v1.title = "Title";
    const test::Bytes bytes = test::Concat(
        {test::Id3v2Tag({{"TIT2", "Title"}, {"TPE1", "Artist"}, {"TALB", "Album"}}, 3, 1024), test::Frames(20),
         test::Id3v1Tag(v1)});
    for (int i = 0; i < kFiles; ++i) test::WriteFile(dir / ("track " + std::to_string(i) + ".mp3"), bytes);
  }
};

Library& TheLibrary() {
  static Library library;
  return library;
}

struct Batch {
  Workspace ws;
  Reporter reporter;
  Settings settings;
  OperationContext ctx{ws, settings, reporter};
  UndoJournal journal{TheLibrary().cache / "undo"};
  int round = 0;
  explicit Batch(bool journalled) {
    ws.currentFolder = TheLibrary().dir.path();
    FolderLoader(ws, reporter).LoadFolder();
    ctx.currentTab = Tab::id3v2;
    ctx.selectedRows.resize(ws.id3v2Rows.size());
    std::iota(ctx.selectedRows.begin(), ctx.selectedRows.end(), 0);
    ctx.editor.id3v2[kFieldTitle].checked = true;
    if (journalled) ctx.journal = &journal;
  }
  // A new title every round, so every file really changes.
  bool WriteTitle() {
    ctx.editor.id3v2[kFieldTitle].text = "Title " + std::to_string(++round);
    return WriteTags(ctx).failed() == 0;
  }
};

void BM_WriteTags(benchmark::State& state) {
  Batch batch(state.range(0) != 0);
  for (auto _ : state) {
    if (!batch.WriteTitle()) state.SkipWithError("a file failed");
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
}

void BM_UndoWriteTags(benchmark::State& state) {
  Batch batch(true);
  for (auto _ : state) {
    state.PauseTiming();
    if (!batch.WriteTitle()) state.SkipWithError("a file failed");
    state.ResumeTiming();
    if (UndoLastBatch(batch.ctx, batch.journal).failed() != 0) state.SkipWithError("a file was not undone");
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
}

}  // namespace

// Argument 0: no journal; 1: with the journal.
BENCHMARK(BM_WriteTags)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_UndoWriteTags)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

BENCHMARK_MAIN();
