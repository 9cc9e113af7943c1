// Write Tags from the editor ("Mass Tagged") of the title over 2,000 files, on the
// ID3v1.1 tab and on the ID3v2.x tab, with the row refresh of both lists after each file.
#include <benchmark/benchmark.h>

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
  ws.strCurrentFolder = library.dir.path();
  Reporter reporter;
  FolderLoader(ws, reporter).LoadFolder();
  Settings settings;
  OperationContext ctx(ws, settings, reporter);
  ctx.currentTab = tab;
  ctx.selectedRows.resize(ws.arID3v11View.size());
  std::iota(ctx.selectedRows.begin(), ctx.selectedRows.end(), 0);
  EditorPage& page = tab == Tab::id3v1 ? ctx.editor.id3v1 : ctx.editor.id3v2;
  page[kFieldTitle].checked = true;
  int round = 0;
  for (auto _ : state) {
    // A new title every round, so every file really changes.
    page[kFieldTitle].text = "Title " + std::to_string(++round);
    const BatchOutcome outcome = OnWriteTags(ctx);
    if (outcome.failed() != 0) state.SkipWithError("a file failed");
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(ws.arID3v11View.size()));
}

void BM_MassTagTitleID3v1(benchmark::State& state) { MassTagTitle(state, Tab::id3v1); }
void BM_MassTagTitleID3v2(benchmark::State& state) { MassTagTitle(state, Tab::id3v2); }

BENCHMARK(BM_MassTagTitleID3v1)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_MassTagTitleID3v2)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
