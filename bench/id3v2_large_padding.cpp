// SPDX-License-Identifier: GPL-3.0-or-later
// A file whose ID3v2 tag claims the largest padding its header can describe (256 MB)
// behind a few frames: the list read and a write of one field in place, with the peak
// memory of the process. Neither should touch the padding: both take about as long as for
// a tag without it. The padding is a hole in a sparse file, so the file costs no disk.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "codecs/id3v2.h"
#include "support/mp3_builder.h"
#include "support/tag_builder.h"
#include "support/temp_dir.h"

namespace {

using virelo::test::Bytes;
using virelo::test::Concat;
using virelo::test::TextBytes;

const std::uint32_t kLargestBody = (1u << 28) - 1;

const std::string& LargePaddingFile() {
  static std::unique_ptr<virelo::test::TempDir> dir;
  static std::string path;
  if (!dir) {
    dir = std::make_unique<virelo::test::TempDir>();
    path = *dir / "padded.mp3";
    auto text = [](const char* id, const std::string& value) {
      return virelo::test::Id3v2RawFrame(id, Concat({{0}, TextBytes(value)}), 3);
    };
    Bytes tag =
        virelo::test::Id3v2TagOfFrames({text("TIT2", "Title"), text("TPE1", "Artist"), text("TALB", "Album")}, 3);
    tag[6] = (kLargestBody >> 21) & 0x7F;
    tag[7] = (kLargestBody >> 14) & 0x7F;
    tag[8] = (kLargestBody >> 7) & 0x7F;
    tag[9] = kLargestBody & 0x7F;
    const Bytes audio = virelo::test::Frames(24);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::pwrite(fd, tag.data(), tag.size(), 0) != static_cast<ssize_t>(tag.size()) ||
        ::pwrite(fd, audio.data(), audio.size(), 10 + off_t{kLargestBody}) != static_cast<ssize_t>(audio.size()))
      std::abort();
    ::close(fd);
  }
  return path;
}

double PeakMemoryMb() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_ReadRowOfLargePadding(benchmark::State& state) {
  const std::string& path = LargePaddingFile();
  virelo::ID3v2Values values;
  for (auto _ : state) {
    values = virelo::ReadID3v2(path);
    benchmark::DoNotOptimize(values.title.data());
  }
  if (values.album != "Album") state.SkipWithError("the tag was not read");
  state.counters["peak_MB"] = PeakMemoryMb();
}

void BM_WriteOneFieldOfLargePadding(benchmark::State& state) {
  const std::string& path = LargePaddingFile();
  int i = 0;
  for (auto _ : state) {
    virelo::ID3v2TagEdit edit(path);
    edit.SetID3v2Field(virelo::ID3v2Field::Title, "Title " + std::to_string(++i));
    edit.Update();
  }
  if (virelo::ReadID3v2(path).title != "Title " + std::to_string(i)) state.SkipWithError("the title was not written");
  state.counters["peak_MB"] = PeakMemoryMb();
}

BENCHMARK(BM_ReadRowOfLargePadding)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteOneFieldOfLargePadding)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
