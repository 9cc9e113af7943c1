// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/file.h"
#include "platform/file_identity.h"
#include "platform/file_refused.h"
#include "platform/safe_replace.h"
#include "platform/sync_group.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::Bytes;

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

ino_t InodeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Another process holds the file's lock, renames a new file over the name and lets go.
// The lock is awaited, and then the file the name leads to is the one opened: its reader
// sees what the other process wrote instead of the file it replaced.
TEST(ConcurrentChange, AnOpenForEditWaitsForTheLockAndFollowsARenameMadeMeanwhile) {
  test::TempDir dir;
  const std::string path = dir / "a.mp3";
  test::WriteFile(path, Text("old"));
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int fd = ::open(path.c_str(), O_RDWR);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
    (void)::write(ready[1], "x", 1);
    ::usleep(200 * 1000);
    const std::string fresh = path + ".new";
    test::WriteFile(fresh, Text("theirs"));
    ::_exit(::rename(fresh.c_str(), path.c_str()) == 0 ? 0 : 2);
  }
  ::close(ready[1]);
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::close(ready[0]);
  const File file = File::openForEdit(path);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(file.identity().inode, InodeOf(path));
  char read[6] = {};
  EXPECT_EQ(file.readAt(0, read, sizeof read), 6u);
  EXPECT_EQ(std::string(read, 6), "theirs");
  EXPECT_TRUE(PathStillNamesFile(path, file));
}

// A file renamed over the name (by a program that does not lock) while the new content is
// written is left in place: the copy never replaces a file other than the one that was
// opened, neither by its rename nor, for a file with two hard links, by writing in place.
TEST(ConcurrentChange, AReplacementNeverTakesThePlaceOfAFileRenamedOverTheName) {
  for (const bool hardLinked : {false, true}) {
    test::TempDir dir;
    const std::string path = dir / "a.mp3";
    test::WriteFile(path, Text("old"));
    if (hardLinked) {
      ASSERT_EQ(::link(path.c_str(), (dir / "b.mp3").c_str()), 0);
    }
    try {
      ReplaceFileContents(path, [&](File& out) {
        out.writeAt(0, "mine", 4);
        test::WriteFile(dir / "theirs", Text("theirs"));
        ASSERT_EQ(::rename((dir / "theirs").c_str(), path.c_str()), 0);
      });
      ADD_FAILURE() << "replaced, hard linked: " << hardLinked;
    } catch (const FileRefused& e) {
      EXPECT_STREQ(e.what(), kFileChangedMessage);
    }
    EXPECT_EQ(test::ReadFile(path), Text("theirs")) << hardLinked;
    if (hardLinked) {
      EXPECT_EQ(test::ReadFile(dir / "b.mp3"), Text("old"));
    }
    EXPECT_EQ(test::FolderNames(dir.path()).size(), hardLinked ? 2u : 1u) << "a copy was left behind";
  }
}

// A batch's sync group keeps a descriptor on each file system until its flush; that must
// not keep the lock of the file it came from, or another Virelo would wait for the whole
// batch (and a later edit of the file in this process for ever).
TEST(ConcurrentChange, ASyncGroupDoesNotKeepTheLockOfAFileItFlushesLater) {
  test::TempDir dir;
  const std::string path = dir / "a.mp3";
  test::WriteFile(path, Text("old"));
  SyncGroup group;
  {
    File file = File::openForEdit(path);
    file.writeAt(0, "new", 3);
    SyncWrites(file);
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0) << "the lock is still held";
  ::close(fd);
}

}  // namespace
}  // namespace virelo
