// SPDX-License-Identifier: GPL-3.0-or-later
// The list filter's work at 100,000 rows, without a window: folding every row's cells once
// (what the first key press in the filter box waits for) and matching a filter against the
// folded rows (what every further key press waits for). The rows look like a loaded folder:
// file name and path, three tag texts, the MPEG texts, an OK Status.
#include <benchmark/benchmark.h>

#include <string>

#include "model/filter_texts.h"
#include "model/list_filter.h"
#include "model/workspace.h"

namespace {

using namespace virelo;

constexpr int kRows = 100000;

struct Folder {
  Workspace ws;
  Folder() {
    ws.ResizeRecords(kRows);
    for (int i = 0; i < kRows; ++i) {
      const auto at = static_cast<size_t>(i);
      const std::string n = std::to_string(i);
      ws.locations[at] = {"file " + n + ".mp3", "/home/someone/Music/Some Folder/file " + n + ".mp3"};
      ws.mpegHeaders[at] = {"17,185 bytes", "266", "00:00:02", "MPEG 1 Layer III", "128 kbps", "44100 Hz",
                            "Joint Stereo", "8", "No", "No", "No", "None"};
      ID3v1Record& v = ws.id3v1Records[at];
      v.title = "Title " + n;
      v.artist = "Artist " + std::to_string(i % 97);
      v.album = "Album " + std::to_string(i % 31);
      v.year = "1999";
      v.track = std::to_string(i % 20);
      v.genre = "Rock";
      ws.id3v1Records[at].location = &ws.locations[at];
      ws.id3v1Records[at].mpegHeader = &ws.mpegHeaders[at];
      ws.id3v1Records[at].outcome = &ws.outcomes[at];
      ws.id3v1Rows.push_back(&ws.id3v1Records[at]);
    }
  }
};

Folder& TheFolder() {
  static Folder folder;
  return folder;
}

void BM_FoldEveryRow(benchmark::State& state) {
  Folder& folder = TheFolder();
  for (auto _ : state) {
    FilterTexts texts;
    texts.Build(folder.ws, ListKind::v1);
    benchmark::DoNotOptimize(texts.rowCount());
  }
}
BENCHMARK(BM_FoldEveryRow)->Unit(benchmark::kMillisecond);

void BM_MatchFilter(benchmark::State& state, const char* text) {
  Folder& folder = TheFolder();
  FilterTexts texts;
  texts.Build(folder.ws, ListKind::v1);
  const ListFilter filter = ParseListFilter(text, ListKind::v1);
  for (auto _ : state) benchmark::DoNotOptimize(texts.MatchingRows(filter).size());
}
BENCHMARK_CAPTURE(BM_MatchFilter, anyColumn, "artist 12")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MatchFilter, oneColumn, "title:99")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MatchFilter, excludeAndMissing, "-title:5 -missing:comment")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
