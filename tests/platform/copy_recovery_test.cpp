// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>

#include "platform/copy_mark.h"
#include "platform/copy_recovery.h"
#include "platform/file.h"
#include "platform/file_error.h"
#include "platform/file_system.h"
#include "platform/safe_replace.h"
#include "platform/temporary_copy.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::Bytes;
using test::TempDir;

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The state a run killed half-way through an in-place rewrite of `path` leaves: the
// complete new content under its recovery name (returned), the file itself only partly
// written over.
std::string LeaveInterruptedRewrite(const std::string& path, const std::string& content) {
  TemporaryCopy copy(path, path);
  copy.file().writeAt(0, content.data(), content.size());
  copy.file().sync();
  copy.nameForRecovery();
  copy.keep();
  File target(path, File::Mode::readWrite);
  target.writeAt(0, content.data(), content.size() / 2);
  return copy.path();
}

// What LeaveInterruptedRewrite leaves in a file that held `old`.
std::string HalfWritten(const std::string& content, const std::string& old) {
  return content.substr(0, content.size() / 2) + old.substr(content.size() / 2);
}

std::string Joined(const CopyRecovery& recovery) {
  std::string text;
  for (const std::string& line : recovery.describe()) text += line + "\n";
  return text;
}

ino_t InodeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_ino;
}

TEST(CopyRecovery, FinishesAnInterruptedRewriteAndRemovesTheCopy) {
  TempDir dir;
  test::MakeFolder(dir / "music");
  test::WriteFile(dir / "music/a.mp3", std::string(3000, 'o'));
  ASSERT_EQ(::link((dir / "music/a.mp3").c_str(), (dir / "b.mp3").c_str()), 0);
  const ino_t inode = InodeOf(dir / "music/a.mp3");
  const std::string content = "the complete new content, shorter than the old";
  const std::string copyPath = LeaveInterruptedRewrite(dir / "music/a.mp3", content);

  const CopyRecovery recovery = RecoverInterruptedRewrites(dir / "music");

  ASSERT_EQ(recovery.recovered.size(), 1u) << Joined(recovery);
  EXPECT_EQ(recovery.recovered[0].path, dir / "music/a.mp3");
  EXPECT_EQ(recovery.recovered[0].copyPath, copyPath);
  EXPECT_TRUE(recovery.kept.empty()) << Joined(recovery);
  EXPECT_EQ(test::ReadFile(dir / "music/a.mp3"), Text(content));
  EXPECT_EQ(test::ReadFile(dir / "b.mp3"), Text(content)) << "every hard link sees it";
  EXPECT_EQ(InodeOf(dir / "music/a.mp3"), inode);
  EXPECT_EQ(test::FolderNames(dir / "music"), std::set<std::string>{"a.mp3"});
  EXPECT_TRUE(RecoverInterruptedRewrites(dir / "music").empty()) << "a second load finds nothing to do";
}

// Only a copy that is certainly Virelo's, complete, and made for the file that is there
// now is written over it; every other copy of ours stays and is reported, and files that
// merely look like copies are neither touched nor reported.
TEST(CopyRecovery, UsesNoCopyThatIsNotCertainlyCompleteAndMadeForThisFile) {
  TempDir dir;
  const std::string old = "the old bytes of the file";
  for (const char* name : {"gone.mp3", "replaced.mp3", "grown.mp3", "user.mp3", "busy.mp3", "temp.mp3"}) {
    test::WriteFile(dir / name, old);
  }
  const std::string gone = LeaveInterruptedRewrite(dir / "gone.mp3", "new gone");
  ASSERT_EQ(::unlink((dir / "gone.mp3").c_str()), 0);
  const std::string replaced = LeaveInterruptedRewrite(dir / "replaced.mp3", "new replaced");
  test::WriteFile(dir / "other", "another file");
  ASSERT_EQ(::rename((dir / "other").c_str(), (dir / "replaced.mp3").c_str()), 0);
  const std::string grown = LeaveInterruptedRewrite(dir / "grown.mp3", "new grown");
  ASSERT_EQ(::truncate(grown.c_str(), 100), 0);
  test::WriteFile(dir / "user.mp3.virelo-recovery-Ab12Cd", "the user's own file");
  const std::string busy = LeaveInterruptedRewrite(dir / "busy.mp3", "new busy");
  const int busyFd = ::open(busy.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(busyFd, LOCK_EX), 0) << "a rewrite still running holds its copy locked";
  std::string tempCopy;
  {
    TemporaryCopy copy(dir / "temp.mp3", dir / "temp.mp3");
    copy.keep();
    tempCopy = copy.path();
  }
  ASSERT_EQ(::unlink((dir / "temp.mp3").c_str()), 0);
  const std::set<std::string> before = test::FolderNames(dir.path());

  const CopyRecovery recovery = RecoverInterruptedRewrites(dir.path());
  ::close(busyFd);

  EXPECT_TRUE(recovery.recovered.empty()) << Joined(recovery);
  std::set<std::string> kept;
  for (const KeptCopy& k : recovery.kept) kept.insert(k.path);
  EXPECT_EQ(kept, (std::set<std::string>{gone, replaced, grown, tempCopy})) << Joined(recovery);
  const std::string text = Joined(recovery);
  EXPECT_NE(text.find(gone + ": the complete new content of gone.mp3, which no longer exists"), std::string::npos)
      << text;
  EXPECT_NE(text.find("replaced by another file"), std::string::npos) << text;
  EXPECT_EQ(test::FolderNames(dir.path()), before) << "nothing is removed";
  EXPECT_EQ(test::ReadFile(dir / "replaced.mp3"), Text("another file"));
  EXPECT_EQ(test::ReadFile(gone), Text("new gone"));
  // Still as the interrupted rewrite left them: half new, half old.
  EXPECT_EQ(test::ReadFile(dir / "grown.mp3"), Text(HalfWritten("new grown", old)));
  EXPECT_EQ(test::ReadFile(dir / "busy.mp3"), Text(HalfWritten("new busy", old)));
  EXPECT_EQ(test::ReadFile(dir / "user.mp3"), Text(old));
}

// The first write into a folder finishes its interrupted rewrites too. A write of the
// restored file itself stops: its caller read the file before it was restored.
TEST(CopyRecovery, TheFirstWriteIntoAFolderFinishesItsInterruptedRewritesFirst) {
  for (const std::string written : {"b.mp3", "a.mp3"}) {
    TempDir dir;
    test::WriteFile(dir / "a.mp3", std::string(100, 'o'));
    ASSERT_EQ(::link((dir / "a.mp3").c_str(), (dir / "a-link.mp3").c_str()), 0);
    test::WriteFile(dir / "b.mp3", "b");
    LeaveInterruptedRewrite(dir / "a.mp3", "new a");
    bool stopped = false;
    try {
      ReplaceFileContents(dir / written, [](File& out) { out.writeAt(0, "written", 7); });
    } catch (const FileError& e) {
      stopped = true;
      EXPECT_EQ(e.cause(), FileCause::sharingViolation);
      const std::string restored = "it was first restored from " + dir.path() + "/a.mp3.virelo-recovery-";
      EXPECT_NE(e.detail().find(restored), std::string::npos) << e.what();
    }
    EXPECT_EQ(stopped, written == "a.mp3");
    EXPECT_EQ(test::ReadFile(dir / "a.mp3"), Text("new a")) << written;
    EXPECT_EQ(test::ReadFile(dir / "b.mp3"), Text(written == "b.mp3" ? "written" : "b"));
    EXPECT_EQ(test::FolderNames(dir.path()), (std::set<std::string>{"a.mp3", "a-link.mp3", "b.mp3"}));
  }
}

// In a shared folder with the sticky bit, a user may write another user's file but not
// remove that user's copy; restoring from a copy that then stays would later write its
// content over newer edits, so the copy is kept and reported and the file left alone.
TEST(CopyRecovery, ACopyTheUserCannotRemoveIsNotUsed) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to leave a copy of another user";
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 01777), 0);
  test::WriteFile(dir / "a.mp3", std::string(40, 'o'));
  ASSERT_EQ(::chmod((dir / "a.mp3").c_str(), 0666), 0);
  const std::string copy = LeaveInterruptedRewrite(dir / "a.mp3", "the complete new content");
  ASSERT_EQ(::chmod(copy.c_str(), 0644), 0);  // the original's mode, as the rewrite gives it
  const Bytes halfWritten = test::ReadFile(dir / "a.mp3");

  const int code = test::RunAsUnprivilegedUser([&] {
    const CopyRecovery recovery = RecoverInterruptedRewrites(dir.path());
    const bool kept = recovery.kept.size() == 1 && recovery.kept[0].path == copy &&
                      recovery.kept[0].reason.find("could not remove the copy") != std::string::npos;
    return recovery.recovered.empty() && kept ? 0 : 1;
  });

  EXPECT_EQ(code, 0);
  EXPECT_EQ(test::ReadFile(dir / "a.mp3"), halfWritten);
  EXPECT_EQ(test::ReadFile(copy), Text("the complete new content"));
}

}  // namespace
}  // namespace virelo
