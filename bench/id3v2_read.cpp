// SPDX-License-Identifier: GPL-3.0-or-later
// Times the load read of ID3v2 tags (ReadID3v2 on an open file: texts, lyrics, picture and
// the trailing tags) against the least I/O any load of the same files needs: open each
// file, read its first 4 KiB and its last 128 bytes, close it. Both run on a warm page cache.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "codecs/id3v2.h"
#include "minimum_io.h"
#include "platform/file.h"
#include "support/mp3_builder.h"
#include "support/tag_builder.h"
#include "support/temp_dir.h"

namespace {

using virelo::test::Bytes;
using virelo::test::Concat;
using virelo::test::TextBytes;

// A typical small file: an ID3v2.3 tag with the seven fields, a described comment and a
// small picture, some audio frames and an ID3v1 tag.
Bytes TypicalFile(int i) {
  auto text = [](const char* id, const std::string& value) {
    return virelo::test::Id3v2RawFrame(id, Concat({{0}, TextBytes(value)}), 3);
  };
  const std::vector<Bytes> frames = {
      text("TIT2", "Title " + std::to_string(i)), text("TPE1", "Artist"), text("TALB", "Album"),
      text("TYER", "1999"), text("TRCK", std::to_string(i % 20) + "/20"), text("TCON", "(17)"),
      virelo::test::Id3v2RawFrame("COMM", Concat({{0}, TextBytes("eng"), {0}, TextBytes("A comment")}), 3),
      virelo::test::Id3v2RawFrame("APIC", Concat({{0}, TextBytes("image/jpeg"), {0, 3, 0}, Bytes(1500, 0x5A)}), 3),
  };
  virelo::test::Id3v1Fields v1;
  v1.title = "Title";
  return Concat({virelo::test::Id3v2TagOfFrames(frames, 3, 512), virelo::test::Frames(24), virelo::test::Id3v1Tag(v1)});
}

const std::vector<std::string>& FilesOf(int n) {
  static std::map<int, std::pair<std::unique_ptr<virelo::test::TempDir>, std::vector<std::string>>> sets;
  auto& set = sets[n];
  if (!set.first) {
    set.first = std::make_unique<virelo::test::TempDir>();
    for (int i = 0; i < n; ++i) {
      set.second.push_back(*set.first / ("file " + std::to_string(i) + ".mp3"));
      virelo::test::WriteFile(set.second.back(), TypicalFile(i));
    }
  }
  return set.second;
}

void BM_MinimumIo(benchmark::State& state) {
  const auto& files = FilesOf(static_cast<int>(state.range(0)));
  MinimumIo(files);
  for (auto _ : state) MinimumIo(files);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ReadID3v2(benchmark::State& state) {
  const auto& files = FilesOf(static_cast<int>(state.range(0)));
  MinimumIo(files);
  virelo::ID3v2Values record;
  for (auto _ : state) {
    for (const auto& path : files) {
      const virelo::File file(path, virelo::File::Mode::read);
      record = virelo::ReadID3v2(file);
      benchmark::DoNotOptimize(record.title.data());
    }
  }
  if (record.genre != "(17)" || record.noPicture != 0) state.SkipWithError("the tags were not read");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_MinimumIo)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReadID3v2)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
