// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process.h"
#include "support/cli_runner.h"
#include "support/mp3_builder.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::Bytes;
using test::Concat;

constexpr int kFiles = 30;

// Per file (in name order): the ID3v2 title, the ID3v2 artist (as mutagen reads them) and
// the title of the ID3v1 tag in the last 128 bytes, tab-separated.
constexpr const char* kReadScript = R"(
import os, sys
from mutagen.id3 import ID3, ID3NoHeaderError
folder = sys.argv[1]
for name in sorted(os.listdir(folder)):
    path = os.path.join(folder, name)
    try:
        tag = ID3(path)
    except ID3NoHeaderError:
        tag = {}
    def text(key):
        return str(tag[key].text[0]) if key in tag else ''
    with open(path, 'rb') as f:
        f.seek(-128, 2)
        v1 = f.read(128)
    v1title = v1[3:33].rstrip(b'\0 ').decode('latin-1') if v1[:3] == b'TAG' else ''
    print(name + '\t' + text('TIT2') + '\t' + text('TPE1') + '\t' + v1title)
)";

struct FileFields {
  std::string name, title, artist, v1Title;
};

std::vector<FileFields> ReadFields(const test::TempDir& home, const std::string& folder) {
  test::WriteFile(home / "read.py", std::string(kReadScript));
  std::istringstream lines(test::ShellOutput("/usr/bin/python3 '" + (home / "read.py") + "' '" + folder + "'"));
  std::vector<FileFields> files;
  for (std::string line; std::getline(lines, line);) {
    FileFields f;
    std::istringstream cells(line);
    std::getline(cells, f.name, '\t');
    std::getline(cells, f.title, '\t');
    std::getline(cells, f.artist, '\t');
    std::getline(cells, f.v1Title, '\t');
    files.push_back(f);
  }
  return files;
}

// True when the run failed and named the file on stderr with the refusal.
bool NamedAsChanged(const test::CliRun& run, const std::string& path) {
  const std::string line = path + "\tERROR: The file was changed by another program; it is not written";
  return run.exitCode == 1 && run.err.find(line) != std::string::npos;
}

// Two runs of virelo-cli write the same files at the same time, each a field whose tag does
// not fit in the space of the old one for at least one of them. Before, both reported every
// file as tagged while one run's field was missing from a share of the files: a copy renamed
// over the other run's new file, or a write into a file the other run had just replaced.
// Now the runs take turns per file: each file has both fields, or the run whose field is
// missing named it as failed and exited with 1.
TEST(ConcurrentWriteCli, TwoRunsOnTheSameFilesKeepBothChangesOrNameTheFile) {
  struct Case {
    const char* name;
    std::vector<std::string> first, second;
    // Whether the file holds the first and the second run's field.
    bool (*hasFirst)(const FileFields&);
    bool (*hasSecond)(const FileFields&);
  };
  static const std::string longTitle(300, 'T'), longArtist(300, 'A');
  const Case cases[] = {
      {"v2 title beside v2 artist",
       {"write", "--tag", "v2", "--title", longTitle},
       {"write", "--tag", "v2", "--artist", longArtist},
       [](const FileFields& f) { return f.title == longTitle; },
       [](const FileFields& f) { return f.artist == longArtist; }},
      {"v1 title beside v2 title",
       {"write", "--tag", "v1", "--title", "One"},
       {"write", "--tag", "v2", "--title", longTitle},
       [](const FileFields& f) { return f.v1Title == "One"; },
       [](const FileFields& f) { return f.title == longTitle; }},
  };
  const Bytes audio = test::Frames(300);
  const Bytes original = Concat({test::Id3v2Tag({{"TIT2", "Old"}, {"TPE1", "Old"}}), audio, test::Id3v1TagWithTitle("Old")});
  for (const Case& c : cases) {
    test::TempDir home, otherHome;
    const std::string music = home / "music";
    test::MakeFolder(music);
    for (int i = 0; i < kFiles; ++i) test::WriteFile(music + "/" + std::to_string(100 + i) + ".mp3", original);
    std::vector<std::string> firstWords = c.first, secondWords = c.second;
    firstWords.push_back(music);
    secondWords.push_back(music);
    test::CliRun first, second;
    std::thread other([&] { second = test::RunCli(otherHome.path(), secondWords); });
    first = test::RunCli(home.path(), firstWords);
    other.join();
    ASSERT_TRUE(first.exitCode == 0 || first.exitCode == 1) << c.name << "\n" << first.err;
    ASSERT_TRUE(second.exitCode == 0 || second.exitCode == 1) << c.name << "\n" << second.err;

    const std::vector<FileFields> files = ReadFields(home, music);
    ASSERT_EQ(files.size(), static_cast<std::size_t>(kFiles)) << c.name;
    for (const FileFields& f : files) {
      EXPECT_TRUE(c.hasFirst(f) || NamedAsChanged(first, music + "/" + f.name)) << c.name << ": first run's field lost in " << f.name;
      EXPECT_TRUE(c.hasSecond(f) || NamedAsChanged(second, music + "/" + f.name))
          << c.name << ": second run's field lost in " << f.name;
    }
  }
}

}  // namespace
}  // namespace virelo
