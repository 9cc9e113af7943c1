// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of "Copy ID3v1.1 to ID3v2.x" over a folder of 2,000 files: one ID3v2 tag edit per
// file (read, change, write back in place into the tag's padding), plus the refresh of the
// file's row in both lists.
#include <benchmark/benchmark.h>

#include <numeric>
#include <string>

#include "model/folder_loader.h"
#include "operations/copy_tags.h"
#include "operations/operation_context.h"
#include "settings/settings.h"
#include "support/mp3_builder.h"
#include "support/temp_dir.h"

namespace {

using virelo::test::Concat;

constexpr int kFiles = 2000;

void BM_CopyID3v1ToID3v2(benchmark::State& state) {
  virelo::test::TempDir dir;
  virelo::test::Id3v1Fields v1;
  v1.title = "Bench Title";
  v1.artist = "Bench Artist";
  v1.album = "Bench Album";
  v1.year = "2024";
  v1.comment = "bench";
  v1.track = 5;
  v1.genre = 17;
  const auto bytes = Concat({virelo::test::Id3v2Tag({{"TIT2", "old"}}, 3, 1024), virelo::test::Frames(40),
                             virelo::test::Id3v1Tag(v1)});
  for (int i = 0; i < kFiles; ++i) virelo::test::WriteFile(dir / ("song" + std::to_string(i) + ".mp3"), bytes);

  virelo::Workspace ws;
  virelo::Reporter reporter;
  ws.currentFolder = dir.path();
  virelo::FolderLoader(ws, reporter).LoadFolder();
  virelo::Settings settings;
  settings.preferences.showCopyPageFirst = false;
  virelo::OperationContext ctx(ws, settings, reporter);
  ctx.selectedRows.resize(ws.id3v1Rows.size());
  std::iota(ctx.selectedRows.begin(), ctx.selectedRows.end(), 0);

  int round = 0;
  for (auto _ : state) {
    // A new title each round, so that every file's tag really changes.
    state.PauseTiming();
    for (auto* row : ws.id3v1Rows) row->title = "Title " + std::to_string(round);
    ++round;
    state.ResumeTiming();
    virelo::CopyTags(ctx, virelo::CopyDirection::v1ToV2);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(ws.id3v1Rows.size()));
  state.counters["files"] = static_cast<double>(ws.id3v1Rows.size());
}
BENCHMARK(BM_CopyID3v1ToID3v2)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
