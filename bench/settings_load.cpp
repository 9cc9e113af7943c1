// SPDX-License-Identifier: GPL-3.0-or-later
// Times loading a settings file that stores many formats (what start-up and
// `virelo-cli settings --list` do first), making the active formats from it, and writing
// the settings back out as a listing. The stored formats are half filename formats, half
// directory formats, all valid and distinct; the file is written once per size.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "formats/active_formats.h"
#include "model/reporter.h"
#include "settings/settings_file.h"
#include "support/temp_dir.h"

namespace {

class QuietReporter : public virelo::Reporter {
 public:
  void message(const std::string&) override {}
};

std::string SettingsText(int formats) {
  const int each = formats / 2;
  std::string text = "[CustomFormat]\nFilenameFormat=<Artist> - <Title>\nDirFormat=<Current Folder>/<Artist>/\n";
  text += "FFlistcount=" + std::to_string(each) + "\n";
  for (int i = 0; i < each; ++i) text += "FF" + std::to_string(i) + "=<Artist> - " + std::to_string(i) + " - <Title>\n";
  text += "DFlistcount=" + std::to_string(each) + "\n";
  for (int i = 0; i < each; ++i) text += "DF" + std::to_string(i) + "=<Current Folder>/" + std::to_string(i) + "/<Artist>/\n";
  return text;
}

// One settings file per number of stored formats, made once for the whole run.
std::string SettingsFileOf(int formats) {
  static std::map<int, std::unique_ptr<virelo::test::TempDir>> folders;
  auto& dir = folders[formats];
  if (!dir) {
    dir = std::make_unique<virelo::test::TempDir>();
    virelo::test::WriteFile(*dir / "qxa.ini", SettingsText(formats));
  }
  return *dir / "qxa.ini";
}

void BM_LoadSettings(benchmark::State& state) {
  const std::string path = SettingsFileOf(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(virelo::LoadSettings(path));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LoadActiveFormats(benchmark::State& state) {
  const virelo::Settings settings = virelo::LoadSettings(SettingsFileOf(static_cast<int>(state.range(0))));
  QuietReporter reporter;
  for (auto _ : state) benchmark::DoNotOptimize(virelo::LoadActiveFormats(settings.customFormat, reporter));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SettingsListing(benchmark::State& state) {
  const virelo::Settings settings = virelo::LoadSettings(SettingsFileOf(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(virelo::SettingsListing(settings));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_LoadSettings)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadActiveFormats)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SettingsListing)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
