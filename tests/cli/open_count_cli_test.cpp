// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/cli_runner.h"
#include "support/mp3_builder.h"
#include "support/tag_builder.h"
#include "support/temp_dir.h"
#include "support/traced_run.h"

namespace virelo {
namespace {


// The traced calls of `call` that hold `text`.
int Count(const std::vector<std::string>& lines, const std::string& call, const std::string& text) {
  int count = 0;
  for (const std::string& line : lines) {
    if (line.find(call + "(") != std::string::npos && line.find(text) != std::string::npos) ++count;
  }
  return count;
}

// The opens of the file by its name.
int Opens(const std::vector<std::string>& lines, const std::string& path) {
  return Count(lines, "openat", "\"" + path + "\"") + Count(lines, "open", "\"" + path + "\"");
}

// Runs virelo-cli under strace (-y: each descriptor followed by its path) and returns the
// traced lines.
std::vector<std::string> TracedRun(const test::TempDir& home, const std::vector<std::string>& words,
                                   const std::string& calls, test::CliRun& run) {
  const std::string log = home / "trace.log";
  run = test::RunCli(home.path(), words, {test::kStrace, "-f", "-qq", "-y", "-o", log, "-e", "trace=" + calls});
  return test::TraceLines(log);
}

// A batch opens each file it edits once: the load reads no file, the batch reads the
// file's rows through the open it makes for the edit, the edit reads the tag's bytes once,
// and the rows are read again through that open, or after a rewrite through a copy
// through the copy now in the file's place (not by the name).
TEST(OpenCountCli, AWriteOpensEachFileOnceAndReadsItsHeadOnce) {
  if (!test::CanTrace()) GTEST_SKIP() << "strace cannot trace here (missing, or ptrace refused)";
  test::TempDir home;
  const std::string music = home / "music";
  test::MakeFolder(music);
  test::MakeFolder(music + "/sub");
  const test::Bytes audio = test::Frames(20);
  const std::vector<std::string> inPlace = {music + "/roomy.mp3", music + "/sub/roomy v4.mp3"};
  const std::string copied = music + "/sub/tight.mp3";
  test::WriteFile(inPlace[0], test::Concat({test::Id3v2Tag({{"TIT2", "old"}}, 3, 512), audio}));
  test::WriteFile(inPlace[1], test::Concat({test::Id3v2Tag({{"TIT2", "old"}}, 4, 512), audio}));
  test::WriteFile(copied, test::Concat({test::Id3v2Tag({{"TIT2", "old"}}, 3, 0), audio}));

  const std::string title = "A title longer than the old one";
  test::CliRun run;
  const std::vector<std::string> lines =
      TracedRun(home, {"--recurse", "write", "--tag", "v2", "--title", title, music}, "openat,open,pread64", run);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (const std::string& path : inPlace) {
    EXPECT_EQ(Opens(lines, path), 1) << path;
    // The first block of the file, read once for the rows and the edit alike.
    int headReads = 0;
    for (const std::string& line : lines) {
      if (line.find("pread64(") != std::string::npos && line.find("<" + path + ">") != std::string::npos &&
          line.rfind(", 0) = ") != std::string::npos)
        ++headReads;
    }
    EXPECT_EQ(headReads, 1) << path;
    EXPECT_EQ(test::MutagenTitle(path), title + "\n") << path;
  }
  EXPECT_EQ(Opens(lines, copied), 1);
  EXPECT_EQ(test::MutagenTitle(copied), title + "\n");
  // The status line still counts every file.
  EXPECT_NE(run.err.find("Status: Mass Tagged 3 of 3 Files"), std::string::npos) << run.err;
}

// Every batch command that reads or changes files opens each file once.
TEST(OpenCountCli, EveryBatchCommandOpensEachFileOnce) {
  if (!test::CanTrace()) GTEST_SKIP() << "strace cannot trace here (missing, or ptrace refused)";
  struct Case {
    std::vector<std::string> words;
    bool renames;
  };
  const std::vector<Case> cases = {
      {{"write", "--tag", "v1", "--title", "new"}, false},
      {{"write", "--tag", "lyrics", "--lyrics", "la la"}, false},
      {{"copy", "--to", "v2", "--fields", "title"}, false},
      {{"copy", "--to", "v1", "--fields", "title"}, false},
      {{"sync"}, false},
      {{"case", "--tag", "v2"}, false},
      {{"case", "--tag", "v1"}, false},
      {{"remove", "--tag", "v1"}, false},
      {{"remove", "--tag", "v2"}, false},
      {{"remove", "--tag", "lyrics"}, false},
      {{"remove-non-id3"}, false},
      {{"clean-v1"}, false},
      {{"rename", "--format", "<Title>"}, true},
  };
  for (const Case& c : cases) {
    test::TempDir home;
    const std::string music = home / "music";
    test::MakeFolder(music);
    // An ID3v2 tag in front; behind the audio an APE tag and an ID3v1.1 tag.
    const std::vector<std::string> files = {music + "/one.mp3", music + "/two.mp3"};
    for (const char* name : {"one", "two"}) {
      test::WriteFile(music + "/" + name + ".mp3",
                      test::Concat({test::Id3v2Tag({{"TIT2", std::string("lower ") + name}, {"USLT", "old lyrics"}}, 3, 64),
                                    test::Frames(10), test::ApeTag("Title", "ape", true),
                                    test::Id3v1TagWithTitle(std::string("v1 ") + name)}));
    }
    std::vector<std::string> words = c.words;
    words.push_back(music);
    test::CliRun run;
    const std::vector<std::string> lines = TracedRun(home, words, "openat,open", run);
    EXPECT_EQ(run.exitCode, 0) << c.words[0] << ": " << run.err;
    for (const std::string& path : files) {
      EXPECT_EQ(Opens(lines, path), 1) << c.words[0] << " " << c.words.back() << ": " << path;
    }
    if (c.renames) {
      EXPECT_EQ(test::ShellOutput("ls '" + music + "'"), "v1 one.mp3\nv1 two.mp3\n") << run.err;
    }
  }
}

// The command line hands no file to a player, so it never looks for one.
TEST(OpenCountCli, ABatchLooksForNoPlayer) {
  if (!test::CanTrace()) GTEST_SKIP() << "strace cannot trace here (missing, or ptrace refused)";
  test::TempDir home;
  const std::string music = home / "music";
  test::MakeFolder(music);
  test::WriteFile(music + "/a.mp3", test::Concat({test::Id3v2Tag({{"TIT2", "old"}}, 3, 64), test::Frames(5)}));
  test::CliRun run;
  const std::vector<std::string> lines =
      TracedRun(home, {"write", "--tag", "v2", "--title", "new", music}, "file", run);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (const char* player : {"audacious", "vlc", "clementine"}) {
    for (const std::string& line : lines) EXPECT_EQ(line.find(player), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace virelo
