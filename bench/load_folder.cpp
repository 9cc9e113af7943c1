// SPDX-License-Identifier: GPL-3.0-or-later
// Times the folder load against the least I/O any load of the same files needs: open each
// file, read its first 4 KiB and its last 128 bytes, close it. Both run on a warm page
// cache (the files were just written and are read once before timing).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "minimum_io.h"
#include "model/folder_loader.h"
#include "platform/folder_search.h"
#include "support/mp3_builder.h"
#include "support/temp_dir.h"

namespace {

using virelo::test::Bytes;

// One folder of n tagged files per size, made once for the whole run.
const virelo::test::TempDir& FolderOf(int n) {
  static std::map<int, std::unique_ptr<virelo::test::TempDir>> folders;
  auto& dir = folders[n];
  if (!dir) {
    dir = std::make_unique<virelo::test::TempDir>();
    for (int i = 0; i < n; ++i) {
      const std::string title = "Title " + std::to_string(i);
      virelo::test::Id3v1Fields v1;
      v1.title = title;
      v1.artist = "Artist";
      v1.track = i % 20;
      const Bytes file = virelo::test::Concat(
          {virelo::test::Id3v2Tag({{"TIT2", title}, {"TPE1", "Artist"}, {"TALB", "Album"}, {"TRCK", "1/12"}}, 3, 512),
           virelo::test::Frames(24), virelo::test::Id3v1Tag(v1)});
      virelo::test::WriteFile(*dir / ("file " + std::to_string(i) + ".mp3"), file);
    }
  }
  return *dir;
}

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> files;
  virelo::FolderSearch search(folder);
  virelo::FolderEntry entry;
  while (search.next(entry)) {
    if (!entry.isDots && !entry.isFolder) files.push_back(entry.fullPath);
  }
  return files;
}

void BM_MinimumIo(benchmark::State& state) {
  const auto& dir = FolderOf(static_cast<int>(state.range(0)));
  // The folder is listed inside the timing, as the load must list it too.
  MinimumIo(FilesIn(dir.path()));
  for (auto _ : state) MinimumIo(FilesIn(dir.path()));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LoadFolder(benchmark::State& state) {
  const auto& dir = FolderOf(static_cast<int>(state.range(0)));
  virelo::Reporter quiet;
  MinimumIo(FilesIn(dir.path()));
  for (auto _ : state) {
    virelo::Workspace ws;
    ws.currentFolder = dir.path();
    virelo::FolderLoader(ws, quiet).LoadFolder();
    if (ws.fileCount != state.range(0)) state.SkipWithError("not every file was loaded");
    benchmark::DoNotOptimize(ws.id3v2Records.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_MinimumIo)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoadFolder)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
