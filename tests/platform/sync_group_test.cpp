// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sync_group.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <string>

#include "platform/file.h"
#include "platform/file_system.h"
#include "support/mp3_builder.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

// A batch inside another keeps the outer group for the writes after it ends, and a folder
// removed before the flush (a file moved away, its folder removed) is no failure.
TEST(SyncGroupTest, NestedGroupsFlushTheirOwnNotesAndRestoreTheOuterOne) {
  test::TempDir dir;
  const std::string path = dir / "song.mp3";
  test::WriteFile(path, test::Bytes(64, 1));
  const std::string gone = dir / "gone/";
  ASSERT_EQ(CreateFolder(gone), 0);

  EXPECT_EQ(SyncGroup::Current(), nullptr);
  SyncGroup outer;
  EXPECT_EQ(SyncGroup::Current(), &outer);
  {
    SyncGroup inner;
    EXPECT_EQ(SyncGroup::Current(), &inner);
    File file(path, File::Mode::readWrite);
    file.writeAt(0, "x", 1);
    SyncWrites(file);
    SyncFolderEntries(dir.path() + "/");
    SyncFolderEntries(gone);
    ASSERT_EQ(RemoveFolder(gone), 0);
    EXPECT_EQ(inner.Flush(), 0);
    // A flushed group starts afresh.
    EXPECT_EQ(inner.Flush(), 0);
  }
  EXPECT_EQ(SyncGroup::Current(), &outer);
  EXPECT_EQ(test::ReadFile(path)[0], 'x');
}

// More notes than one flush takes: the group flushes by itself and keeps working.
TEST(SyncGroupTest, ManyNotesAreFlushedOnTheWay) {
  test::TempDir dir;
  const std::string path = dir / "song.mp3";
  test::WriteFile(path, test::Bytes(8, 0));
  SyncGroup group;
  File file(path, File::Mode::readWrite);
  for (int i = 0; i < SyncGroup::kFlushEvery * 2 + 1; ++i) SyncWrites(file);
  EXPECT_EQ(group.Flush(), 0);
}

// The group keeps a descriptor of every written file until its flush; with few descriptors
// allowed it flushes early instead of leaving the batch none to open the next file with.
TEST(SyncGroupTest, KeptDescriptorsLeaveTheBatchRoomToOpenFiles) {
  test::TempDir dir;
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
  struct rlimit few = saved;
  few.rlim_cur = 64;
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &few), 0);
  int opened = 0;
  {
    SyncGroup group;
    for (int i = 0; i < 200; ++i) {
      const std::string path = dir / ("song " + std::to_string(i) + ".mp3");
      test::WriteFile(path, test::Bytes(16, 0));
      try {
        File file(path, File::Mode::readWrite);
        file.writeAt(0, "x", 1);
        SyncWrites(file);
        ++opened;
      } catch (const std::exception& e) {
        ADD_FAILURE() << path << ": " << e.what();
        break;
      }
    }
    EXPECT_EQ(group.Flush(), 0);
  }
  ::setrlimit(RLIMIT_NOFILE, &saved);
  EXPECT_EQ(opened, 200);
}

}  // namespace
}  // namespace virelo
