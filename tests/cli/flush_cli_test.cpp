// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/cli_runner.h"
#include "support/mp3_builder.h"
#include "support/temp_dir.h"
#include "support/traced_run.h"

namespace virelo {
namespace {

// Longer than the old titles of the tests' files: a tag without padding is rewritten.
constexpr const char* kLongTitle = "A title longer than the old one";

// The first line at or after `from` that calls `call` and holds `text`, or -1.
int Find(const std::vector<std::string>& lines, const std::string& call, const std::string& text, int from = 0) {
  for (int i = from; i < static_cast<int>(lines.size()); ++i) {
    const std::string& line = lines[i];
    if (line.find(call + "(") != std::string::npos && line.find(text) != std::string::npos) return i;
  }
  return -1;
}

// A batch flushes the files it wrote and the folders it renamed copies into, and nothing
// else: no syncfs (which waits for every other program's writes on the file system). Every
// file written in place gets its own flush after its write; the copies are all flushed
// before the first of them is renamed over its file, and each folder after its renames; all
// before the command ends.
TEST(FlushCli, ABatchFlushesEveryFileItWroteAndNoWholeFileSystem) {
  if (!test::CanTrace()) GTEST_SKIP() << "strace cannot trace here (missing, or ptrace refused)";
  test::TempDir home;
  const std::string music = home / "music";
  test::MakeFolder(music);
  test::MakeFolder(music + "/sub");
  const test::Bytes audio = test::Frames(20);
  // With room for the new title (written in place), without room and without an ID3v2 tag
  // (both rewritten through a copy).
  const std::vector<std::string> inPlace = {music + "/roomy.mp3", music + "/sub/roomy v4.mp3"};
  const std::vector<std::string> copied = {music + "/tight.mp3", music + "/sub/v1 only.mp3"};
  test::WriteFile(inPlace[0], test::Concat({test::Id3v2Tag({{"TIT2", "old"}}, 3, 512), audio}));
  test::WriteFile(inPlace[1], test::Concat({test::Id3v2Tag({{"TIT2", "old"}}, 4, 512), audio}));
  test::WriteFile(copied[0], test::Concat({test::Id3v2Tag({{"TIT2", "old"}}, 3, 0), audio}));
  test::WriteFile(copied[1], test::Concat({audio, test::Id3v1TagWithTitle("old")}));

  const std::string log = home / "trace.log";
  const std::string title = "A title longer than the old one";
  const test::CliRun run = test::RunCli(
      home.path(), {"--recurse", "write", "--tag", "v2", "--title", title, music},
      {test::kStrace, "-f", "-qq", "-y", "-o", log, "-e",
       "trace=syncfs,sync,fsync,fdatasync,pwrite64,rename,renameat,renameat2,exit_group"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> lines = test::TraceLines(log);
  const int end = Find(lines, "exit_group", "");
  ASSERT_GE(end, 0);

  EXPECT_EQ(Find(lines, "syncfs", ""), -1);
  EXPECT_EQ(Find(lines, "sync", "sync()"), -1);
  for (const std::string& path : inPlace) {
    const int write = Find(lines, "pwrite64", "<" + path + ">");
    ASSERT_GE(write, 0) << path;
    const int flush = std::max(Find(lines, "fdatasync", "<" + path + ">", write), Find(lines, "fsync", "<" + path + ">", write));
    EXPECT_GT(flush, write) << path;
    EXPECT_LT(flush, end) << path;
  }
  int firstRename = end;
  for (const std::string& path : copied) firstRename = std::min(firstRename, Find(lines, "rename", "\"" + path + "\""));
  for (const std::string& path : copied) {
    const std::string folder = path.substr(0, path.rfind('/'));
    const int rename = Find(lines, "rename", "\"" + path + "\"");
    ASSERT_GE(rename, 0) << path;
    const std::string& renameLine = lines[rename];
    // The copy is the hidden file renamed over the file.
    const auto from = renameLine.find("\"" + folder + "/.");
    ASSERT_NE(from, std::string::npos) << renameLine;
    const std::string copy = renameLine.substr(from + 1, renameLine.find('"', from + 1) - from - 1);
    const int copyFlush = Find(lines, "fsync", "<" + copy + ">");
    EXPECT_GE(copyFlush, 0) << renameLine;
    EXPECT_LT(copyFlush, firstRename) << path;
    const int folderFlush = Find(lines, "fsync", "<" + folder + ">", rename);
    EXPECT_GT(folderFlush, rename) << path;
    EXPECT_LT(folderFlush, end) << path;
  }
  for (const std::string& path : inPlace) EXPECT_EQ(test::MutagenTitle(path), title + "\n") << path;
  for (const std::string& path : copied) EXPECT_EQ(test::MutagenTitle(path), title + "\n") << path;
}

// A file's flush that fails is reported, and the command does not exit as a success: the
// tag was written, but the disk did not confirm it.
TEST(FlushCli, AFailedFlushOfAWrittenFileIsReported) {
  if (!test::CanTrace()) GTEST_SKIP() << "strace cannot trace here (missing, or ptrace refused)";
  test::TempDir home;
  const std::string music = home / "music";
  test::MakeFolder(music);
  test::WriteFile(music + "/a.mp3", test::Concat({test::Id3v2Tag({{"TIT2", "old"}}, 3, 256), test::Frames(10)}));
  const test::CliRun run = test::RunCli(home.path(), {"write", "--tag", "v2", "--title", "new", music},
                                        {test::kStrace, "-f", "-qq", "-o", "/dev/null", "-e", "inject=fdatasync:error=EIO"});
  EXPECT_NE(run.err.find("The changed files could not be flushed to disk: Input/output error"), std::string::npos)
      << run.err;
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_EQ(test::MutagenTitle(music + "/a.mp3"), "new\n");
}

// The copies of a batch are flushed together before any is renamed; one whose flush fails
// is never renamed: its file stays byte for byte as it was and fails, the copy is removed,
// and the other files get their new content.
TEST(FlushCli, ACopyWhoseFlushFailsLeavesItsFileAsItWasAndTheOthersAreWritten) {
  if (!test::CanTrace()) GTEST_SKIP() << "strace cannot trace here (missing, or ptrace refused)";
  test::TempDir home;
  const std::string music = home / "music";
  test::MakeFolder(music);
  const std::vector<std::string> names = {"a.mp3", "b.mp3", "c.mp3"};
  for (const std::string& name : names) {
    test::WriteFile(music + "/" + name, test::Concat({test::Id3v2Tag({{"TIT2", "old " + name}}, 3, 0), test::Frames(10)}));
  }
  const std::string log = home / "trace.log";
  // The first flush of each thread fails: on the thread that writes the files, that is the
  // flush of the first copy.
  const test::CliRun run = test::RunCli(home.path(), {"write", "--tag", "v2", "--title", kLongTitle, music},
                                        {test::kStrace, "-f", "-qq", "-y", "-o", log, "-e", "trace=fsync",
                                         "-e", "inject=fsync:error=EIO:when=1"});
  EXPECT_EQ(run.exitCode, 1) << run.err;
  std::string failed;
  for (const std::string& line : test::TraceLines(log)) {
    const auto copy = line.find(music + "/.");
    if (line.find("INJECTED") == std::string::npos || copy == std::string::npos) continue;
    const auto from = copy + music.size() + 2;
    failed = line.substr(from, line.find(".virelo-", from) - from);
  }
  ASSERT_FALSE(failed.empty()) << "no copy's flush failed";
  EXPECT_NE(run.err.find(failed), std::string::npos) << run.err;
  for (const std::string& name : names) {
    const std::string path = music + "/" + name;
    if (name == failed) {
      EXPECT_EQ(test::ReadFile(path),
                test::Concat({test::Id3v2Tag({{"TIT2", "old " + name}}, 3, 0), test::Frames(10)}));
    } else {
      EXPECT_EQ(test::MutagenTitle(path), std::string(kLongTitle) + "\n") << path;
    }
  }
  EXPECT_EQ(test::FolderNames(music), std::set<std::string>(names.begin(), names.end()));
}

// The first rewrite through a copy in a folder tidies it (interrupted rewrites, stale
// copies) from one listing of the folder.
TEST(FlushCli, TheTidyBeforeTheFirstCopyListsTheFolderOnce) {
  if (!test::CanTrace()) GTEST_SKIP() << "strace cannot trace here (missing, or ptrace refused)";
  test::TempDir home;
  const std::string copied = home / "copied";
  const std::string inPlace = home / "in place";
  test::MakeFolder(copied);
  test::MakeFolder(inPlace);
  test::WriteFile(copied + "/a.mp3", test::Concat({test::Id3v2Tag({{"TIT2", "old"}}, 3, 0), test::Frames(10)}));
  test::WriteFile(inPlace + "/a.mp3", test::Concat({test::Id3v2Tag({{"TIT2", "old"}}, 3, 512), test::Frames(10)}));
  // The listings of a folder: each ends with a read of its entries that returns none.
  const auto listings = [&](const std::string& folder) {
    const std::string log = home / "trace.log";
    const test::CliRun run = test::RunCli(home.path(), {"write", "--tag", "v2", "--title", kLongTitle, folder},
                                          {test::kStrace, "-f", "-qq", "-y", "-o", log, "-e", "trace=getdents64"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    int count = 0;
    for (const std::string& line : test::TraceLines(log)) {
      if (line.find("<" + folder + ">") != std::string::npos && line.size() > 4 &&
          line.compare(line.size() - 4, 4, " = 0") == 0) {
        ++count;
      }
    }
    return count;
  };
  EXPECT_EQ(listings(copied), listings(inPlace) + 1);
  EXPECT_EQ(test::MutagenTitle(copied + "/a.mp3"), std::string(kLongTitle) + "\n");
}

}  // namespace
}  // namespace virelo
