// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <exception>
#include <set>
#include <string>

#include "platform/copy_batch.h"
#include "platform/file.h"
#include "platform/file_identity.h"
#include "platform/file_refused.h"
#include "platform/file_system.h"
#include "platform/safe_replace.h"
#include "platform/stale_copies.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::Bytes;
using test::TempDir;

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

void WriteContent(const std::string& path, const std::string& content) {
  ReplaceFileContents(path, [&](File& out) { out.writeAt(0, content.data(), content.size()); });
}

// The hidden temporary copies in `folder`.
std::set<std::string> CopiesIn(const std::string& folder) {
  std::set<std::string> copies;
  std::string original;
  for (const std::string& name : test::FolderNames(folder)) {
    if (IsTemporaryCopyName(name, original)) copies.insert(name);
  }
  return copies;
}

// True when another open of `path` may take its lock (flock) now.
bool Unlocked(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return free;
}

// The copies wait beside their files, which stay untouched and locked, until the commit
// renames each over its file.
TEST(CopyBatch, CopiesWaitBesideTheirLockedFilesUntilTheCommit) {
  TempDir dir;
  test::WriteFile(dir / "a.mp3", "old a");
  test::WriteFile(dir / "b.mp3", "old b");
  CopyBatch batch;
  batch.SetOwner(1);
  WriteContent(dir / "a.mp3", "new a");
  batch.SetOwner(2);
  WriteContent(dir / "b.mp3", "new b");

  EXPECT_TRUE(batch.Holds(1));
  EXPECT_TRUE(batch.Holds(2));
  EXPECT_EQ(test::ReadFile(dir / "a.mp3"), Text("old a"));
  EXPECT_EQ(test::ReadFile(dir / "b.mp3"), Text("old b"));
  EXPECT_EQ(CopiesIn(dir.path()).size(), 2u);
  EXPECT_FALSE(Unlocked(dir / "a.mp3"));

  EXPECT_TRUE(batch.Commit().empty());
  EXPECT_TRUE(batch.Empty());
  EXPECT_EQ(test::ReadFile(dir / "a.mp3"), Text("new a"));
  EXPECT_EQ(test::ReadFile(dir / "b.mp3"), Text("new b"));
  EXPECT_TRUE(CopiesIn(dir.path()).empty());
  // The renamed copies stay open and locked for the reads of their rows, until taken or
  // dropped.
  File renamed = batch.TakeRenamed(1);
  ASSERT_TRUE(renamed.isOpen());
  EXPECT_EQ(renamed.path(), dir / "a.mp3");
  struct stat named {};
  ASSERT_EQ(::stat((dir / "a.mp3").c_str(), &named), 0);
  EXPECT_EQ(renamed.identity().inode, named.st_ino);
  EXPECT_FALSE(Unlocked(dir / "b.mp3"));
  renamed.close();
  batch.DropRenamed();
  EXPECT_TRUE(Unlocked(dir / "a.mp3"));
  EXPECT_TRUE(Unlocked(dir / "b.mp3"));
}

// A file another program changed while its copy waited keeps that program's content; its
// copy is removed, its owner gets the failure, and the other copies still take their place.
TEST(CopyBatch, AFileChangedWhileItsCopyWaitedKeepsItsContentAndFailsAlone) {
  TempDir dir;
  test::WriteFile(dir / "a.mp3", "old a");
  test::WriteFile(dir / "b.mp3", "old b");
  test::WriteFile(dir / "c.mp3", "old c");
  CopyBatch batch;
  for (const int owner : {1, 2, 3}) {
    batch.SetOwner(owner);
    WriteContent(dir / (std::string(1, static_cast<char>('a' + owner - 1)) + ".mp3"), "new");
  }
  test::WriteFile(dir / "other.mp3", "the other program's");
  ASSERT_EQ(::rename((dir / "other.mp3").c_str(), (dir / "b.mp3").c_str()), 0);

  const std::vector<CopyBatch::Failure> failures = batch.Commit();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].owner, 2);
  try {
    std::rethrow_exception(failures[0].error);
  } catch (const FileRefused& e) {
    EXPECT_STREQ(e.what(), kFileChangedMessage);
  }
  EXPECT_EQ(test::ReadFile(dir / "a.mp3"), Text("new"));
  EXPECT_EQ(test::ReadFile(dir / "b.mp3"), Text("the other program's"));
  EXPECT_EQ(test::ReadFile(dir / "c.mp3"), Text("new"));
  EXPECT_TRUE(CopiesIn(dir.path()).empty());
}

// Whatever reaches a file by name while its copy waits finds the new content: an open
// (through a link as well) settles the copy first, and a restore of times goes to the copy.
TEST(CopyBatch, AnAccessByNameFindsTheNewContent) {
  TempDir dir;
  test::WriteFile(dir / "a.mp3", "old a");
  test::WriteFile(dir / "b.mp3", "old b");
  ASSERT_EQ(::symlink("a.mp3", (dir / "link.mp3").c_str()), 0);
  CopyBatch batch;
  WriteContent(dir / "a.mp3", "new a");
  WriteContent(dir / "b.mp3", "new b");
  const FileTimes times{{1000000000, 0}};
  RestoreTimes(dir / "b.mp3", times);

  const File opened(dir / "link.mp3", File::Mode::read);
  char read[5] = {};
  opened.readExactAt(0, read, sizeof read);
  EXPECT_EQ(std::string(read, sizeof read), "new a");
  EXPECT_EQ(test::ReadFile(dir / "b.mp3"), Text("old b"));  // still waiting

  EXPECT_TRUE(batch.Commit().empty());
  EXPECT_EQ(test::ReadFile(dir / "b.mp3"), Text("new b"));
  struct stat st {};
  ASSERT_EQ(::stat((dir / "b.mp3").c_str(), &st), 0);
  EXPECT_EQ(st.st_mtim.tv_sec, 1000000000);
}

// A run killed while copies wait leaves every file as it was, and the copies marked as
// Virelo's, so that a later first write into the folder removes them once they are old.
TEST(CopyBatch, AKilledBatchLeavesEveryFileWholeAndItsCopiesForTheTidy) {
  TempDir dir;
  test::WriteFile(dir / "a.mp3", "old a");
  test::WriteFile(dir / "b.mp3", "old b");
  const int code = test::RunInChild([&] {
    CopyBatch batch;
    WriteContent(dir / "a.mp3", "new a");
    WriteContent(dir / "b.mp3", "new b");
    ::_exit(0);  // killed before the commit
    return 1;
  });
  ASSERT_EQ(code, 0);
  EXPECT_EQ(test::ReadFile(dir / "a.mp3"), Text("old a"));
  EXPECT_EQ(test::ReadFile(dir / "b.mp3"), Text("old b"));
  const std::set<std::string> copies = CopiesIn(dir.path());
  ASSERT_EQ(copies.size(), 2u);
  const std::time_t old = std::time(nullptr) - kStaleCopyAgeSeconds - 60;
  const timespec times[2] = {{old, 0}, {old, 0}};
  for (const std::string& copy : copies) ASSERT_EQ(::utimensat(AT_FDCWD, (dir / copy).c_str(), times, 0), 0);

  TidyFolderOnce(dir.path() + "/");
  EXPECT_TRUE(CopiesIn(dir.path()).empty());
  EXPECT_EQ(test::ReadFile(dir / "a.mp3"), Text("old a"));
}

}  // namespace
}  // namespace virelo
