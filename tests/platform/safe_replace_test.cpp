// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <functional>
#include <set>
#include <string>

#include "platform/copy_mark.h"
#include "platform/file.h"
#include "platform/file_error.h"
#include "platform/file_system.h"
#include "platform/in_place_rewrite.h"
#include "platform/safe_replace.h"
#include "platform/stale_copies.h"
#include "platform/temporary_copy.h"
#include "support/small_volume.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::RunAsUnprivilegedUser;

using test::Bytes;
using test::TempDir;

constexpr uid_t kNobody = 65534;

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

void WriteContent(const std::string& path, const Bytes& content) {
  ReplaceFileContents(path, [&](File& out) { out.writeAt(0, content.data(), content.size()); });
}

struct stat LinkStatus(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st;
}

TEST(SafeReplace, ALinkStaysALinkAndTheFileBehindItGetsTheContent) {
  TempDir dir;
  test::MakeFolder(dir / "real");
  test::MakeFolder(dir / "links");
  test::WriteFile(dir / "real/a.mp3", "old");
  ASSERT_EQ(::symlink("../real/a.mp3", (dir / "links/a.mp3").c_str()), 0);
  ASSERT_EQ(::symlink("a.mp3", (dir / "links/b.mp3").c_str()), 0);  // a link to a link

  WriteContent(dir / "links/a.mp3", Text("new"));
  WriteContent(dir / "links/b.mp3", Text("newer"));

  EXPECT_TRUE(S_ISLNK(LinkStatus(dir / "links/a.mp3").st_mode));
  EXPECT_TRUE(S_ISLNK(LinkStatus(dir / "links/b.mp3").st_mode));
  EXPECT_EQ(test::ReadFile(dir / "real/a.mp3"), Text("newer"));
  EXPECT_EQ(test::FolderNames(dir / "real"), std::set<std::string>{"a.mp3"});
  EXPECT_EQ(test::FolderNames(dir / "links"), (std::set<std::string>{"a.mp3", "b.mp3"}));
}

TEST(SafeReplace, EveryHardLinkSeesTheNewContent) {
  TempDir dir;
  test::MakeFolder(dir / "other");
  for (const std::string& content : {std::string(5000, 'L'), std::string("short")}) {
    test::WriteFile(dir / "a.mp3", std::string(1000, 'o'));
    ::unlink((dir / "other/b.mp3").c_str());
    ASSERT_EQ(::link((dir / "a.mp3").c_str(), (dir / "other/b.mp3").c_str()), 0);
    const ino_t inode = LinkStatus(dir / "a.mp3").st_ino;

    WriteContent(dir / "a.mp3", Text(content));

    EXPECT_EQ(test::ReadFile(dir / "a.mp3"), Text(content));
    EXPECT_EQ(test::ReadFile(dir / "other/b.mp3"), Text(content));
    EXPECT_EQ(LinkStatus(dir / "a.mp3").st_ino, inode);
    EXPECT_EQ(test::FolderNames(dir.path()), (std::set<std::string>{"a.mp3", "other"})) << "no copy is left";
  }
}

TEST(SafeReplace, OwnerGroupAndModeStay) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
  TempDir dir;
  test::WriteFile(dir / "a.mp3", "old");
  ASSERT_EQ(::chown((dir / "a.mp3").c_str(), 4321, 5432), 0);
  ASSERT_EQ(::chmod((dir / "a.mp3").c_str(), 02754), 0);

  WriteContent(dir / "a.mp3", Text("new"));

  const struct stat st = LinkStatus(dir / "a.mp3");
  EXPECT_EQ(st.st_uid, 4321u);
  EXPECT_EQ(st.st_gid, 5432u);
  EXPECT_EQ(st.st_mode & 07777, 02754u);
  EXPECT_EQ(test::ReadFile(dir / "a.mp3"), Text("new"));
}

// A user who may write another user's file (through its group) cannot give a new copy that
// owner; the file is written over in place and stays the owner's.
TEST(SafeReplace, AnotherUsersWritableFileIsRewrittenInPlaceAndKeepsItsOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to set up a file of another user";
  TempDir dir;
  ::chmod(dir.path().c_str(), 0777);
  test::WriteFile(dir / "a.mp3", "old");
  ASSERT_EQ(::chown((dir / "a.mp3").c_str(), 0, kNobody), 0);
  ASSERT_EQ(::chmod((dir / "a.mp3").c_str(), 0664), 0);
  const ino_t inode = LinkStatus(dir / "a.mp3").st_ino;

  EXPECT_EQ(RunAsUnprivilegedUser([&] {
              WriteContent(dir / "a.mp3", Text("new content"));
              return 0;
            }),
            0);

  const struct stat st = LinkStatus(dir / "a.mp3");
  EXPECT_EQ(st.st_uid, 0u);
  EXPECT_EQ(st.st_gid, kNobody);
  EXPECT_EQ(st.st_mode & 07777, 0664u);
  EXPECT_EQ(st.st_ino, inode);
  EXPECT_EQ(test::ReadFile(dir / "a.mp3"), Text("new content"));
  EXPECT_EQ(test::FolderNames(dir.path()), std::set<std::string>{"a.mp3"});
}

// Replacing through the folder would bypass the file's own permission: a file the user may
// not write is refused as an in-place write would be, and left as it was.
TEST(SafeReplace, AFileTheUserMayNotWriteIsRefusedAndUntouched) {
  TempDir dir;
  ::chmod(dir.path().c_str(), 0777);
  test::WriteFile(dir / "a.mp3", "old");
  ::chmod((dir / "a.mp3").c_str(), 0444);
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown((dir / "a.mp3").c_str(), 4321, 4321), 0);
  }

  const int code = RunAsUnprivilegedUser([&] {
    try {
      WriteContent(dir / "a.mp3", Text("new"));
    } catch (const FileError& e) {
      return e.cause() == FileCause::accessDenied ? 0 : 3;
    }
    return 2;
  });

  EXPECT_EQ(code, 0);
  EXPECT_EQ(test::ReadFile(dir / "a.mp3"), Text("old"));
  EXPECT_EQ(LinkStatus(dir / "a.mp3").st_uid, ::geteuid() == 0 ? 4321u : ::geteuid());
  EXPECT_EQ(test::FolderNames(dir.path()), std::set<std::string>{"a.mp3"});
}

// A hard-linked file on a nearly full disk: the copy fits, but growing the file itself in
// place would not. The rewrite stops before the first byte changes.
TEST(SafeReplace, AFullDiskStopsAnInPlaceRewriteBeforeItBegins) {
  test::SmallVolume volume(100);
  if (!volume.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
  const Bytes old(40 * 1024, 'o');
  test::WriteFile(volume / "a.mp3", old);
  ASSERT_EQ(::link((volume / "a.mp3").c_str(), (volume / "b.mp3").c_str()), 0);

  try {
    WriteContent(volume / "a.mp3", Bytes(56 * 1024, 'n'));
    FAIL() << "the disk has no room to grow the file in place";
  } catch (const FileError& e) {
    EXPECT_EQ(e.cause(), FileCause::diskFull);
  }

  EXPECT_EQ(test::ReadFile(volume / "a.mp3"), old);
  EXPECT_EQ(test::ReadFile(volume / "b.mp3"), old);
  EXPECT_EQ(test::FolderNames(volume.path()), (std::set<std::string>{"a.mp3", "b.mp3"}));
}

TEST(SafeReplace, AFailedInPlaceRewriteKeepsTheCompleteCopyAndNamesIt) {
  TempDir dir;
  test::WriteFile(dir / "a.mp3", "old content");
  const std::string content = "new";
  TemporaryCopy copy(dir / "a.mp3", dir / "a.mp3");
  copy.file().writeAt(0, content.data(), content.size());
  // A target that refuses every write fails the rewrite after the copy got its
  // recovery name.
  File target(dir / "a.mp3", File::Mode::read);

  try {
    RewriteInPlaceFromCopy(target, copy, dir / "a.mp3");
    FAIL() << "writing to a read-only descriptor must fail";
  } catch (const FileError& e) {
    EXPECT_EQ(e.path(), dir / "a.mp3");
    EXPECT_NE(std::string(e.what()).find(copy.path()), std::string::npos) << e.what();
  }

  EXPECT_EQ(FolderPartOf(copy.path()), dir.path() + "/");
  const std::string recoveryName = FileNameOf(copy.path());
  EXPECT_EQ(recoveryName.rfind("a.mp3.virelo-recovery-", 0), 0u) << recoveryName;
  EXPECT_EQ(test::ReadFile(copy.path()), Text(content));
  std::string original;
  EXPECT_FALSE(IsTemporaryCopyName(recoveryName, original)) << "no clean-up may take the recovery copy";
  EXPECT_EQ(test::FolderNames(dir.path()), (std::set<std::string>{"a.mp3", recoveryName}));
}

// Marks `path` as a temporary copy Virelo made of `original`, as TemporaryCopy does.
void MarkAsCopyOf(const std::string& path, const std::string& original) {
  struct stat st {};
  ASSERT_EQ(::stat(original.c_str(), &st), 0) << original;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0) << path;
  EXPECT_EQ(WriteCopyMark(fd, CopyMark{CopyKind::temporary, st.st_dev, st.st_ino, FileNameOf(original), -1}), 0);
  ::close(fd);
}

// Copies that a killed run left behind go at the next write into their folder; a copy
// that may still be written, or whose file is gone, or that is no copy of ours (a name
// that merely looks like one, without Virelo's mark), stays.
TEST(SafeReplace, TheFirstWriteIntoAFolderRemovesStaleCopies) {
  TempDir dir;
  const std::time_t old = std::time(nullptr) - kStaleCopyAgeSeconds - 60;
  struct Entry {
    std::string name;
    bool old;
    bool marked;
    bool removed;
  };
  const Entry entries[] = {
      {".a.mp3.virelo-Ab12Cd", true, true, true},
      {".a.mp3.virelo-fresh1", false, true, false},    // may be written right now
      {".gone.mp3.virelo-Ab12Cd", true, true, false},  // its file no longer exists
      {".a.mp3.virelo-locked", true, true, false},     // held locked by a running writer
      {".a.mp3.virelo-backup", true, false, false},    // the user's own file
      {".a.mp3.virelo-Zz12Cd", true, false, false},    // a lookalike without the mark
      {"a.mp3.virelo-recovery-Ab12Cd", true, true, false},
      {".a.mp3.virelo-Ab12C", true, true, false},
      {".a.mp3.virelo-Ab12C!", true, true, false},
      {"a.mp3.virelo-Ab12Cd", true, true, false},
      {".a.mp3.virelo-Ab12Cd.mp3", true, true, false},
  };
  test::WriteFile(dir / "a.mp3", "a");
  test::WriteFile(dir / "b.mp3", "b");
  test::WriteFile(dir / "gone.mp3", "gone");
  for (const Entry& e : entries) {
    test::WriteFile(dir / e.name, "copy");
    if (e.marked) MarkAsCopyOf(dir / e.name, dir / (e.name.rfind(".gone", 0) == 0 ? "gone.mp3" : "a.mp3"));
    const timespec times[2] = {{old, 0}, {old, 0}};
    if (e.old) {
      ASSERT_EQ(::utimensat(AT_FDCWD, (dir / e.name).c_str(), times, 0), 0);
    }
  }
  ASSERT_EQ(::unlink((dir / "gone.mp3").c_str()), 0);
  const int locked = ::open((dir / ".a.mp3.virelo-locked").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(locked, LOCK_EX), 0);

  WriteContent(dir / "b.mp3", Text("new"));
  ::close(locked);

  const std::set<std::string> left = test::FolderNames(dir.path());
  for (const Entry& e : entries) EXPECT_EQ(left.count(e.name), e.removed ? 0u : 1u) << e.name;
  EXPECT_EQ(test::ReadFile(dir / "b.mp3"), Text("new"));

  // The folder was cleaned once in this process; later writes do not scan it again.
  const timespec times[2] = {{old, 0}, {old, 0}};
  test::WriteFile(dir / ".b.mp3.virelo-Zz99Zz", "copy");
  MarkAsCopyOf(dir / ".b.mp3.virelo-Zz99Zz", dir / "b.mp3");
  ASSERT_EQ(::utimensat(AT_FDCWD, (dir / ".b.mp3.virelo-Zz99Zz").c_str(), times, 0), 0);
  WriteContent(dir / "a.mp3", Text("new"));
  EXPECT_EQ(test::FolderNames(dir.path()).count(".b.mp3.virelo-Zz99Zz"), 1u);
}

}  // namespace
}  // namespace virelo
