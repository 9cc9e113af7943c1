// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sync_group.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace virelo
