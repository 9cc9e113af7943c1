// SPDX-License-Identifier: GPL-3.0-or-later
// Setting the title of the same 2,000 files, Virelo against mutagen's mid3v2, side by side
// in one run, with and without the flush to disk. mid3v2 never syncs; its "with sync"
// figure adds one `sync -f` of the file system afterwards. Virelo's "without sync" figure
// leaves its sync group's flush outside the timing; "WriteTags" is the whole Write Tags
// batch (the edit, the refresh of both rows, the group's flush).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <numeric>
#include <string>

#include "codecs/id3v2.h"
#include "model/folder_loader.h"
#include "model/reporter.h"
#include "operations/write_tags.h"
#include "platform/sync_group.h"
#include "settings/settings.h"
#include "support/mp3_builder.h"
#include "support/temp_dir.h"

namespace {

using namespace virelo;

constexpr int kFiles = 2000;
constexpr const char* kMid3v2 = "/usr/bin/mid3v2";

// A folder of small MP3 files with an ID3v2.3 tag that has room for a longer title.
struct Library {
  test::TempDir dir;
  Library() {
    const test::Bytes bytes = test::Concat(
        {test::Id3v2Tag({{"TIT2", "Title"}, {"TPE1", "Artist"}, {"TALB", "Album"}}, 3, 1024), test::Frames(20)});
    for (int i = 0; i < kFiles; ++i) test::WriteFile(Path(i), bytes);
  }
  std::string Path(int i) const { return dir / ("track " + std::to_string(i) + ".mp3"); }
};

Library& Files() {
  static Library library;
  return library;
}

int round = 0;
std::string NextTitle() { return "Title " + std::to_string(++round); }

void SetTitles(const std::string& title) {
  for (int i = 0; i < kFiles; ++i) {
    ID3v2TagEdit edit(Files().Path(i));
    edit.SetID3v2Field(ID3v2Field::Title, title);
    edit.Update();
  }
}

void BM_VireloTitleWithoutSync(benchmark::State& state) {
  for (auto _ : state) {
    SyncGroup group;
    SetTitles(NextTitle());
    state.PauseTiming();
    group.Flush();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
}

void BM_VireloTitleWithSync(benchmark::State& state) {
  for (auto _ : state) {
    SyncGroup group;
    SetTitles(NextTitle());
    if (group.Flush() != 0) state.SkipWithError("the flush failed");
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
}

void BM_VireloWriteTagsWithSync(benchmark::State& state) {
  Workspace ws;
  ws.currentFolder = Files().dir.path();
  Reporter reporter;
  FolderLoader(ws, reporter).LoadFolder();
  Settings settings;
  OperationContext ctx(ws, settings, reporter);
  ctx.currentTab = Tab::id3v2;
  ctx.selectedRows.resize(ws.id3v2Rows.size());
  std::iota(ctx.selectedRows.begin(), ctx.selectedRows.end(), 0);
  ctx.editor.id3v2[kFieldTitle].checked = true;
  for (auto _ : state) {
    ctx.editor.id3v2[kFieldTitle].text = NextTitle();
    if (WriteTags(ctx).failed() != 0) state.SkipWithError("a file failed");
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
}

// One mid3v2 process for all the files, as a user would run it.
void RunMid3v2(benchmark::State& state, bool sync) {
  if (::access(kMid3v2, X_OK) != 0) {
    state.SkipWithError("mid3v2 is not installed (python3-mutagen)");
    return;
  }
  const std::string files = "'" + Files().dir.path() + "'/*.mp3";
  for (auto _ : state) {
    std::string command = std::string(kMid3v2) + " -t '" + NextTitle() + "' " + files;
    if (sync) command += " && sync -f '" + Files().dir.path() + "'";
    if (std::system(command.c_str()) != 0) state.SkipWithError("mid3v2 failed");
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
}

void BM_Mid3v2TitleWithoutSync(benchmark::State& state) { RunMid3v2(state, false); }
void BM_Mid3v2TitleWithSync(benchmark::State& state) { RunMid3v2(state, true); }

BENCHMARK(BM_Mid3v2TitleWithoutSync)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_VireloTitleWithoutSync)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_Mid3v2TitleWithSync)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_VireloTitleWithSync)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_VireloWriteTagsWithSync)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
