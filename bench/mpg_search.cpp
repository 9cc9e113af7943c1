// SPDX-License-Identifier: GPL-3.0-or-later
// How long the search for the first MPEG frame takes on files that have none, where it
// has to look at every byte: 50 MB of text, and 50 MB full of valid headers whose pair check
// fails (the worst case: a pair check every 4 bytes). A well-formed file for comparison.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "codecs/mpeg_header.h"

namespace {

constexpr std::size_t kFileSize = 50 * 1000 * 1000;

// The benchmark files, in a fresh temporary folder that goes away at the end of the run.
class BenchFiles {
 public:
  BenchFiles() {
    std::string pattern = (std::filesystem::temp_directory_path() / "virelo-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
    folder_ = pattern;
    Write("text.mp3", Repeat("All work and no play makes a dull tag editor.\n"));
    Write("lone-headers.mp3", Repeat(std::string("\xFF\xFB\x90\x00", 4)));
    Write("well-formed.mp3", WellFormed());
  }
  ~BenchFiles() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  std::string operator/(const std::string& name) const { return (folder_ / name).string(); }

 private:
  static std::string Repeat(const std::string& unit) {
    std::string bytes;
    bytes.reserve(kFileSize + unit.size());
    while (bytes.size() < kFileSize) bytes += unit;
    bytes.resize(kFileSize);
    return bytes;
  }

  // A 4 KiB ID3v2.3 tag of padding, then 5 MB of 128 kbit/s MPEG 1 Layer III frames.
  static std::string WellFormed() {
    std::string bytes = std::string("ID3\x03\x00\x00\x00\x00\x1F\x76", 10) + std::string(4086, '\0');
    std::string frame = std::string("\xFF\xFB\x90\x00", 4) + std::string(413, '\0');
    while (bytes.size() < 5 * 1000 * 1000) bytes += frame;
    return bytes;
  }

  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(folder_ / name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + name);
  }

  std::filesystem::path folder_;
};

const BenchFiles& Files() {
  static const BenchFiles files;
  return files;
}

void Search(benchmark::State& state, const std::string& name, std::int64_t expectedPosition, std::size_t scanned) {
  const std::string path = Files() / name;
  for (auto _ : state) {
    virelo::MpegHeader header;
    header.Analyse(path);
    if (header.headerPosition() != expectedPosition) {
      state.SkipWithError("unexpected header position");
      break;
    }
    benchmark::DoNotOptimize(header);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * scanned));
}

void BM_SearchTextFile(benchmark::State& state) { Search(state, "text.mp3", -1, kFileSize); }
void BM_SearchFileOfLoneHeaders(benchmark::State& state) { Search(state, "lone-headers.mp3", -1, kFileSize); }
void BM_SearchWellFormedFile(benchmark::State& state) { Search(state, "well-formed.mp3", 4096, 4096 + 417); }

BENCHMARK(BM_SearchTextFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchFileOfLoneHeaders)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchWellFormedFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
