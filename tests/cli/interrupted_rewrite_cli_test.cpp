// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/stale_copies.h"
#include "platform/temporary_copy.h"
#include "support/child_process.h"
#include "support/cli_runner.h"
#include "support/mp3_builder.h"
#include "support/tag_builder.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::Bytes;
using test::TempDir;

constexpr const char* kStrace = "/usr/bin/strace";

bool CanTrace() {
  return ::access(kStrace, X_OK) == 0 &&
         test::ShellOutput(std::string(kStrace) + " -qq -o /dev/null /bin/true >/dev/null 2>&1 && echo traced") ==
             "traced\n";
}

// Runs virelo-cli under strace, which kills it (SIGKILL) as it enters its `n`-th call of
// `syscall`. The runner's `env` runs the first word that is no assignment, here strace.
// Returns false when the run ended on its own before that call. Unless the kill is at
// copy_file_range, that call is made to fail as between two file systems, so that the
// bytes are copied through a buffer, piece by piece, and a kill can fall between pieces.
bool RunKilledAt(const std::string& home, const std::string& syscall, int n, const std::vector<std::string>& words) {
  std::vector<std::string> tracer = {kStrace, "-f", "-qq", "-o", "/dev/null", "-e",
                                     "inject=" + syscall + ":signal=SIGKILL:when=" + std::to_string(n)};
  if (syscall != "copy_file_range") {
    tracer.push_back("-e");
    tracer.push_back("inject=copy_file_range:error=EXDEV");
  }
  const test::CliRun run = test::RunCli(home, words, tracer);
  return run.exitCode != 0;
}

bool HasRecoveryCopy(const std::string& folder) {
  for (const std::string& name : test::FolderNames(folder)) {
    if (name.find(".virelo-recovery-") != std::string::npos) return true;
  }
  return false;
}

Bytes WithHome(const Bytes& saved, const std::string& savedHome, const std::string& home) {
  std::string text(saved.begin(), saved.end());
  for (std::size_t at = text.find(savedHome); at != std::string::npos; at = text.find(savedHome, at + home.size())) {
    text.replace(at, savedHome.size(), home);
  }
  return Bytes(text.begin(), text.end());
}

std::string MutagenTitle(const std::string& path) {
  return test::ShellOutput(
      "/usr/bin/python3 -c 'import sys\n"
      "from mutagen.mp3 import MP3\n"
      "f = MP3(sys.argv[1])\n"
      "print(f.tags[\"TIT2\"].text[0], f.info.bitrate)' '" + path + "' 2>&1");
}

// A file with two hard links whose ID3v2 tag grows past its space is written over in place
// from a complete copy. Killed at each write (and truncation and flush) of that rewrite, the
// next load finishes it from the copy: both names then hold the complete new file, its
// Status says it was recovered, and no copy is left; a run killed before the copy was
// complete leaves the old file.
TEST(InterruptedRewriteCli, TheNextLoadFinishesARewriteKilledAtAnyWrite) {
  if (!CanTrace()) GTEST_SKIP() << "strace cannot trace here (missing, or ptrace refused)";
  // Over 1 MiB, so that writing it over the file takes more than one write.
  const Bytes original =
      test::Concat({test::Id3v2Tag({{"TIT2", "old"}}), test::Frames(3000), test::Id3v1TagWithTitle("t")});
  const std::string title(300, 'T');
  const auto layOut = [&](const TempDir& home) {
    test::MakeFolder(home / "music");
    test::WriteFile(home / "music/a.mp3", original);
    ASSERT_EQ(::link((home / "music/a.mp3").c_str(), (home / "a-link.mp3").c_str()), 0);
  };
  const auto writeWords = [&](const TempDir& home) {
    return std::vector<std::string>{"write", "--tag", "v2", "--title", title, home / "music"};
  };
  TempDir reference;
  layOut(reference);
  ASSERT_EQ(test::RunCli(reference.path(), writeWords(reference)).exitCode, 0);
  const Bytes expected = test::ReadFile(reference / "music/a.mp3");
  ASSERT_GT(expected.size(), original.size());

  int recoveredRuns = 0, mixedRuns = 0;
  for (const std::string syscall : {"pwrite64", "ftruncate", "fsync", "copy_file_range"}) {
    for (int n = 1;; ++n) {
      TempDir home;
      layOut(home);
      if (!RunKilledAt(home.path(), syscall, n, writeWords(home))) break;
      const bool copyLeft = HasRecoveryCopy(home / "music");
      const Bytes killed = test::ReadFile(home / "music/a.mp3");
      if (killed != original && killed != expected) ++mixedRuns;

      const test::CliRun load =
          test::RunCli(home.path(), {"list", "--tag", "v2", "--columns", "FileName,Status", home / "music"});

      const std::string at = syscall + " " + std::to_string(n);
      ASSERT_EQ(load.exitCode, 0) << at << "\n" << load.err;
      const Bytes now = test::ReadFile(home / "music/a.mp3");
      EXPECT_EQ(test::ReadFile(home / "a-link.mp3"), now) << at;
      EXPECT_FALSE(HasRecoveryCopy(home / "music")) << at;
      if (!copyLeft) {
        EXPECT_TRUE(now == original || now == expected) << at << ": neither the old nor the new file";
        EXPECT_NE(load.out.find("\"a.mp3\"\t\"OK\""), std::string::npos) << at << "\n" << load.out;
        continue;
      }
      ++recoveredRuns;
      EXPECT_EQ(now, expected) << at << ": not finished from the recovery copy";
      EXPECT_NE(load.out.find("\"a.mp3\"\t\"OK: recovered"), std::string::npos) << at << "\n" << load.out;
      EXPECT_NE(load.err.find(home / "music/a.mp3: restored from " + home.path() + "/music/a.mp3.virelo-recovery-"),
                std::string::npos)
          << at << "\n" << load.err;
      EXPECT_EQ(MutagenTitle(home / "music/a.mp3"), title + " 128000\n") << at;
    }
  }
  EXPECT_GT(recoveredRuns, 0) << "no kill fell into the rewrite";
  EXPECT_GT(mixedRuns, 0) << "no kill left the file half-written";
}

// The settings file with a second hard link is saved in place as well; a save killed at
// any step is finished by the next start (here: settings --list reads the file).
TEST(InterruptedRewriteCli, TheNextStartFinishesASettingsSaveKilledAtAnyWrite) {
  if (!CanTrace()) GTEST_SKIP() << "strace cannot trace here (missing, or ptrace refused)";
  const std::string original = "[Preferences]\nbTime=1\n";
  const auto layOut = [&](const TempDir& home) {
    test::MakeFolder(home / "conf");
    test::WriteFile(home / "conf/qxa.ini", original);
    ASSERT_EQ(::link((home / "conf/qxa.ini").c_str(), (home / "qxa-link.ini").c_str()), 0);
  };
  const auto settingsWords = [](const TempDir& home, const char* what) {
    return std::vector<std::string>{"--settings", home / "conf/qxa.ini", "settings", what};
  };
  TempDir reference;
  layOut(reference);
  ASSERT_EQ(test::RunCli(reference.path(), settingsWords(reference, "--save")).exitCode, 0);
  const Bytes savedInReference = test::ReadFile(reference / "conf/qxa.ini");
  const Bytes old(original.begin(), original.end());

  int recoveredRuns = 0;
  for (const std::string syscall : {"pwrite64", "ftruncate", "fsync", "copy_file_range"}) {
    for (int n = 1;; ++n) {
      TempDir home;
      layOut(home);
      if (!RunKilledAt(home.path(), syscall, n, settingsWords(home, "--save"))) break;
      const bool copyLeft = HasRecoveryCopy(home / "conf");
      // The saved file names the home folder (the initial folders of the dialogs).
      const Bytes expected = WithHome(savedInReference, reference.path(), home.path());

      ASSERT_EQ(test::RunCli(home.path(), settingsWords(home, "--list")).exitCode, 0);

      const std::string at = syscall + " " + std::to_string(n);
      const Bytes now = test::ReadFile(home / "conf/qxa.ini");
      EXPECT_EQ(test::ReadFile(home / "qxa-link.ini"), now) << at;
      EXPECT_FALSE(HasRecoveryCopy(home / "conf")) << at;
      if (copyLeft) ++recoveredRuns;
      EXPECT_TRUE(copyLeft ? now == expected : (now == old || now == expected)) << at;
    }
  }
  EXPECT_GT(recoveredRuns, 0) << "no kill fell into the rewrite";
}

// A recovery copy whose file is gone is shown to the user at the load and kept; files
// that only look like Virelo's copies are neither reported nor removed by the write.
TEST(InterruptedRewriteCli, TheLoadReportsAnOrphanedCopyAndLeavesLookalikesAlone) {
  TempDir home;
  const std::string music = home / "music";
  test::MakeFolder(music);
  test::WriteFile(music + "/b.mp3", test::Concat({test::Id3v2Tag({{"TIT2", "old"}}), test::Frames(20)}));
  test::WriteFile(music + "/gone.mp3", "old");
  std::string orphan;
  {
    TemporaryCopy copy(music + "/gone.mp3", music + "/gone.mp3");
    copy.file().writeAt(0, "new", 3);
    copy.nameForRecovery();
    copy.keep();
    orphan = copy.path();
  }
  ASSERT_EQ(::unlink((music + "/gone.mp3").c_str()), 0);
  const std::vector<std::string> lookalikes = {".b.mp3.virelo-backup", ".b.mp3.virelo-Ab12Cd",
                                               "b.mp3.virelo-recovery-Ab12Cd"};
  const std::time_t old = std::time(nullptr) - kStaleCopyAgeSeconds - 60;
  const timespec times[2] = {{old, 0}, {old, 0}};
  for (const std::string& name : lookalikes) {
    test::WriteFile(music + "/" + name, "the user's own file");
    ASSERT_EQ(::utimensat(AT_FDCWD, (music + "/" + name).c_str(), times, 0), 0);
  }
  const std::string title(300, 'T');

  const test::CliRun run = test::RunCli(home.path(), {"write", "--tag", "v2", "--title", title, music});

  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find(orphan + ": the complete new content of gone.mp3, which no longer exists; kept\n"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(run.err.find("b.mp3.virelo"), std::string::npos) << run.err;
  std::set<std::string> expected = {"b.mp3", FileNameOf(orphan)};
  expected.insert(lookalikes.begin(), lookalikes.end());
  EXPECT_EQ(test::FolderNames(music), expected);
  EXPECT_EQ(test::ReadFile(orphan), (Bytes{'n', 'e', 'w'}));
  EXPECT_EQ(MutagenTitle(music + "/b.mp3"), title + " 128000\n");
}

}  // namespace
}  // namespace virelo
