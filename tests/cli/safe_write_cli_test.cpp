// SPDX-License-Identifier: GPL-3.0-or-later
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iterator>

#include <string>
#include <vector>

#include "support/cli_runner.h"
#include "support/mp3_builder.h"
#include "support/tag_builder.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::Bytes;
using test::Concat;
using test::TempDir;

// The three rewrites that go through a copy of the whole file, each run on a folder that
// holds a symbolic link (to a file elsewhere) and one name of a file with two hard links.
// The link must stay a link, and the file behind it and every hard link must see the change.
TEST(SafeWriteCli, RewritesReachTheFileBehindALinkAndEveryHardLink) {
  const Bytes tag = test::Id3v2Tag({{"TIT2", "x"}});
  const Bytes audio = test::Frames(3);
  const Bytes ape = test::ApeTag("Key", "Value", true);
  const Bytes v1 = test::Id3v1TagWithTitle("t");
  const Bytes original = Concat({tag, audio, ape, v1});
  struct Case {
    std::vector<std::string> words;
    Bytes expected;  // empty: only the end of the file is known (a grown tag before it)
  };
  const std::string longTitle(300, 'T');
  const Case cases[] = {
      {{"write", "--tag", "v2", "--title", longTitle}, {}},
      {{"remove", "--tag", "v2"}, Concat({audio, ape, v1})},
      {{"remove-non-id3"}, Concat({tag, audio, v1})},
  };
  for (const Case& c : cases) {
    TempDir home;
    const std::string music = home / "music";
    test::MakeFolder(music);
    test::MakeFolder(home / "store");
    test::WriteFile(home / "store/linked.mp3", original);
    ASSERT_EQ(::symlink("../store/linked.mp3", (music + "/linked.mp3").c_str()), 0);
    test::WriteFile(home / "store/twice.mp3", original);
    ASSERT_EQ(::link((home / "store/twice.mp3").c_str(), (music + "/twice.mp3").c_str()), 0);

    std::vector<std::string> words = c.words;
    words.push_back(music);
    const test::CliRun run = test::RunCli(home.path(), words);
    ASSERT_EQ(run.exitCode, 0) << c.words[0] << "\n" << run.err;

    struct stat st {};
    ASSERT_EQ(::lstat((music + "/linked.mp3").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << c.words[0];
    for (const char* name : {"store/linked.mp3", "store/twice.mp3", "music/twice.mp3"}) {
      const Bytes now = test::ReadFile(home / name);
      if (!c.expected.empty()) {
        EXPECT_EQ(now, c.expected) << c.words[0] << " " << name;
        continue;
      }
      const Bytes rest = Concat({audio, ape, v1});
      ASSERT_GT(now.size(), original.size()) << c.words[0] << " " << name;
      EXPECT_TRUE(std::equal(rest.begin(), rest.end(), now.end() - static_cast<long>(rest.size())))
          << c.words[0] << " " << name;
    }
  }
}

// Runs `words` with virelo-cli as user nobody and returns its exit code (100 and above:
// the child could not become nobody; 50: its error output did not begin with `firstLine`).
int RunCliAsNobody(const std::string& home, const std::vector<std::string>& words, const std::string& firstLine) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(100);
    const test::CliRun run = test::RunCli(home, words);
    ::_exit(run.err.rfind(firstLine, 0) == 0 ? run.exitCode : 50);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 102;
}

// Another user's file (0644) in a folder everybody may write: replacing it through the
// folder would work, but the user may not write the file, so each rewrite is refused.
TEST(SafeWriteCli, RewritesRefuseAFileTheUserMayNotWrite) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to hand the file to another user";
  const Bytes original = Concat({test::Id3v2Tag({{"TIT2", "x"}}), test::Frames(3), test::ApeTag("Key", "Value", true),
                                 test::Id3v1TagWithTitle("t")});
  const std::vector<std::vector<std::string>> commands = {
      {"write", "--tag", "v2", "--title", std::string(300, 'T')}, {"remove", "--tag", "v2"}, {"remove-non-id3"}};
  for (const auto& command : commands) {
    TempDir home;
    const std::string music = home / "music";
    test::MakeFolder(music);
    ::chmod(home.path().c_str(), 0777);
    ::chmod(music.c_str(), 0777);
    test::WriteFile(music + "/a.mp3", original);
    ::chmod((music + "/a.mp3").c_str(), 0644);

    std::vector<std::string> words = command;
    words.push_back(music);
    const int code = RunCliAsNobody(home.path(), words, music + "/a.mp3\tERROR: Access to the file was denied.\n");

    EXPECT_EQ(code, 1) << command[0];
    EXPECT_EQ(test::ReadFile(music + "/a.mp3"), original) << command[0];
    struct stat st {};
    ASSERT_EQ(::stat((music + "/a.mp3").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 0u) << command[0];
    const auto entries = std::distance(std::filesystem::directory_iterator(music), std::filesystem::directory_iterator());
    EXPECT_EQ(entries, 1) << command[0] << ": no copy is left";
  }
}

}  // namespace
}  // namespace virelo
