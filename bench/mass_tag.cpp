// SPDX-License-Identifier: GPL-3.0-or-later
// Write Tags from the editor ("Mass Tagged") of the title over 2,000 files, on the
// ID3v1.1 tab and on the ID3v2.x tab, with the row refresh of both lists after each file;
// and over 20,000 and 100,000 files with only an ID3v1.1 tag, where the time per file
// must stay the same (a batch is linear in its rows).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <numeric>
#include <string>

#include "model/folder_loader.h"
#include "model/reporter.h"
#include "operations/write_tags.h"
#include "settings/settings.h"
#include "support/mp3_builder.h"
#include "support/temp_dir.h"

namespace {

using namespace virelo;

constexpr int kFiles = 2000;

// A folder of small MP3 files with an ID3v2.3 tag (with padding), audio and an ID3v1 tag.
struct Library {
  test::TempDir dir;
  Library() {
    test::Id3v1Fields v1;
    v1.title = "Title";
    v1.artist = "Artist";
    const test::Bytes bytes = test::Concat(
        {test::Id3v2Tag({{"TIT2", "Title"}, {"TPE1", "Artist"}, {"TALB", "Album"}}, 3, 1024), test::Frames(20),
         test::Id3v1Tag(v1)});
    for (int i = 0; i < kFiles; ++i) test::WriteFile(dir / ("track " + std::to_string(i) + ".mp3"), bytes);
  }
};

void MassTagTitle(benchmark::State& state, Tab tab) {
  static Library library;
  Workspace ws;
  ws.currentFolder = library.dir.path();
  Reporter reporter;
  FolderLoader(ws, reporter).LoadFolder();
  Settings settings;
  OperationContext ctx(ws, settings, reporter);
  ctx.currentTab = tab;
  ctx.selectedRows.resize(ws.id3v1Rows.size());
  std::iota(ctx.selectedRows.begin(), ctx.selectedRows.end(), 0);
  EditorPage& page = tab == Tab::id3v1 ? ctx.editor.id3v1 : ctx.editor.id3v2;
  page[kFieldTitle].checked = true;
  int round = 0;
  for (auto _ : state) {
    // A new title every round, so every file really changes.
    page[kFieldTitle].text = "Title " + std::to_string(++round);
    const BatchOutcome outcome = WriteTags(ctx);
    if (outcome.failed() != 0) state.SkipWithError("a file failed");
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(ws.id3v1Rows.size()));
}

// A folder of `count` MP3 files with two frames of audio and an ID3v1.1 tag, made once.
const std::string& ID3v1Library(int count) {
  static std::map<int, std::unique_ptr<test::TempDir>> libraries;
  std::unique_ptr<test::TempDir>& dir = libraries[count];
  if (!dir) {
    dir = std::make_unique<test::TempDir>();
    test::Id3v1Fields v1;
    v1.title = "Title";
    const test::Bytes bytes = test::Concat({test::Frames(2), test::Id3v1Tag(v1)});
    for (int i = 0; i < count; ++i) test::WriteFile(*dir / ("track " + std::to_string(i) + ".mp3"), bytes);
  }
  return dir->path();
}

void BM_MassTagTitleID3v1Rows(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Workspace ws;
  ws.currentFolder = ID3v1Library(count);
  Reporter reporter;
  FolderLoader(ws, reporter).LoadFolder();
  Settings settings;
  OperationContext ctx(ws, settings, reporter);
  ctx.selectedRows.resize(ws.id3v1Rows.size());
  std::iota(ctx.selectedRows.begin(), ctx.selectedRows.end(), 0);
  ctx.editor.id3v1[kFieldTitle].checked = true;
  int round = 0;
  for (auto _ : state) {
    ctx.editor.id3v1[kFieldTitle].text = "Title " + std::to_string(++round);
    const BatchOutcome outcome = WriteTags(ctx);
    if (outcome.failed() != 0 || outcome.succeeded != count) state.SkipWithError("a file failed");
  }
  state.SetItemsProcessed(state.iterations() * count);
}

void BM_MassTagTitleID3v1(benchmark::State& state) { MassTagTitle(state, Tab::id3v1); }
void BM_MassTagTitleID3v2(benchmark::State& state) { MassTagTitle(state, Tab::id3v2); }

BENCHMARK(BM_MassTagTitleID3v1)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_MassTagTitleID3v2)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
// One round each: the 100,000 run is meant to take at most 5.5 times the 20,000 run.
BENCHMARK(BM_MassTagTitleID3v1Rows)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
