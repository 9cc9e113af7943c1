// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the ID3v1.1 codec: the folder load reads one tag per file, and batch tagging
// changes one field per file. Both touch only the last 128 bytes, whatever the file size.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "codecs/id3v1_file.h"
#include "codecs/id3v1_tag.h"
#include "platform/file.h"

namespace {

// A folder of files, each some audio-like bytes and a tag, removed at exit.
class TaggedFiles {
 public:
  TaggedFiles(int count, std::size_t audioBytes) {
    char folder[] = "/tmp/virelo-bench-id3v1-XXXXXX";
    if (::mkdtemp(folder) == nullptr) std::abort();
    folder_ = folder;
    std::string tag(128, '\0');
    tag.replace(0, 3, "TAG");
    tag.replace(3, 11, "Bench Title");
    tag[126] = 5;
    tag[127] = 17;
    const std::string audio(audioBytes, '\x55');
    for (int i = 0; i < count; ++i) {
      paths_.push_back(folder_ + "/song" + std::to_string(i) + ".mp3");
      std::ofstream(paths_.back(), std::ios::binary) << audio << tag;
    }
  }
  ~TaggedFiles() { std::filesystem::remove_all(folder_); }
  const std::vector<std::string>& paths() const { return paths_; }

 private:
  std::string folder_;
  std::vector<std::string> paths_;
};

const TaggedFiles& Files() {
  static const TaggedFiles files(1000, 4096);
  return files;
}

void BM_ReadOpenFile(benchmark::State& state) {
  const auto& paths = Files().paths();
  std::vector<virelo::File> open;
  for (const auto& p : paths) open.emplace_back(p, virelo::File::Mode::read);
  virelo::ID3v1Values record;
  std::size_t i = 0;
  for (auto _ : state) {
    record = virelo::ID3v1File::Read(open[i++ % open.size()]);
    benchmark::DoNotOptimize(record.title.data());
  }
}
BENCHMARK(BM_ReadOpenFile);

void BM_ReadByPath(benchmark::State& state) {
  const auto& paths = Files().paths();
  virelo::ID3v1Values record;
  std::size_t i = 0;
  for (auto _ : state) {
    record = virelo::ID3v1File::Read(paths[i++ % paths.size()]);
    benchmark::DoNotOptimize(record.title.data());
  }
}
BENCHMARK(BM_ReadByPath);

void BM_WriteTitle(benchmark::State& state) {
  const auto& paths = Files().paths();
  std::size_t i = 0;
  for (auto _ : state) {
    virelo::ID3v1TagEdit edit(paths[i++ % paths.size()]);
    edit.tag().SetTitle("Another Title");
    edit.Update();
  }
}
BENCHMARK(BM_WriteTitle);

}  // namespace

BENCHMARK_MAIN();
