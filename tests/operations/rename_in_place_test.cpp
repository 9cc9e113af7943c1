// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "operations/list_rows.h"
#include "operations/rename_in_place.h"
#include "ops_fixture.h"
#include "platform/file_error.h"
#include "platform/file_system.h"
#include "support/mp3_builder.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::TempDir;

bool Exists(const std::string& path) {
  FileStatus status;
  return GetFileStatus(path, status) == 0;
}

TEST(RenameInPlace, MovesTheFileToTheTypedNameAndBothListsShowIt) {
  TempDir dir;
  const test::Bytes bytes = test::Frames(2);
  test::WriteFile(dir / "old.mp3", bytes);
  Workspace ws;
  test::FillWorkspace(ws, {dir / "old.mp3"});
  RowOutcome(ws, ListKind::v1, 0).osError = EIO;  // a failure of an earlier operation

  // A name typed without its extension gets ".mp3", so that the next load still finds it.
  ASSERT_TRUE(RenameInPlace(ws, ListKind::v2, 0, "New Name"));
  EXPECT_FALSE(Exists(dir / "old.mp3"));
  EXPECT_EQ(test::ReadFile(dir / "New Name.mp3"), bytes);
  EXPECT_EQ(RowPath(ws, ListKind::v1, 0), dir / "New Name.mp3");
  EXPECT_EQ(CellText(*ws.id3v1Rows[0], kFileNameColumn), "New Name.mp3");
  EXPECT_TRUE(RowOutcome(ws, ListKind::v1, 0).IsOk());
}

TEST(RenameInPlace, TheExtensionIsAddedOnlyWhereTheNameLacksIt) {
  struct Case {
    const char* typed;
    const char* name;
    std::size_t stem;  // of `name`: what the name editor selects
  };
  const Case cases[] = {
      {"Song", "Song.mp3", 4},
      {"Loud.MP3", "Loud.MP3", 4},         // any letter case counts
      {"Live at 5.30", "Live at 5.30.mp3", 12},  // a dot elsewhere is part of the name
      {"take.mp3.bak", "take.mp3.bak.mp3", 12},
      {"夏の夜", "夏の夜.mp3", 9},           // bytes of UTF-8
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NameWithMp3Extension(c.typed), c.name) << c.typed;
    EXPECT_EQ(NameStemLength(c.name), c.stem) << c.name;
  }
  EXPECT_EQ(NameWithMp3Extension(""), "");
  EXPECT_EQ(NameStemLength(".mp3"), 4u);  // nothing in front: the whole name
}

TEST(RenameInPlace, RefusedNamesLeaveFileAndRowAsTheyWereAndSayWhyInStatus) {
  struct Refusal {
    const char* typed;
    int osError;
  };
  const Refusal refusals[] = {
      {"sub/moved.mp3", EINVAL},  // would leave the folder
      {"what?.mp3", EINVAL},      // a character names may not hold
      {"tab\there.mp3", EINVAL},  // a control character
      {"", EINVAL},
      {"taken.mp3", EEXIST},  // another file is never replaced
      {"taken", EEXIST},      // nor by a name that gets its extension
  };
  for (const Refusal& r : refusals) {
    TempDir dir;
    test::MakeFolder(dir / "sub");
    test::WriteFile(dir / "old.mp3", test::Frames(2));
    test::WriteFile(dir / "taken.mp3", test::Bytes{1, 2, 3});
    Workspace ws;
    test::FillWorkspace(ws, {dir / "old.mp3"});

    EXPECT_FALSE(RenameInPlace(ws, ListKind::v1, 0, r.typed)) << r.typed;
    EXPECT_TRUE(Exists(dir / "old.mp3")) << r.typed;
    EXPECT_FALSE(Exists(dir / "sub/moved.mp3"));
    EXPECT_EQ(test::ReadFile(dir / "taken.mp3"), (test::Bytes{1, 2, 3}));
    EXPECT_EQ(RowPath(ws, ListKind::v2, 0), dir / "old.mp3");
    EXPECT_EQ(CellText(*ws.id3v2Rows[0], StatusColumn(ListKind::v2)), "ERROR: " + OsErrorText(r.osError))
        << r.typed;
  }
}

TEST(RenameInPlace, AMissingFileRecordsTheFileErrorOfTheAttributeChange) {
  TempDir dir;
  Workspace ws;
  test::FillWorkspace(ws, {dir / "gone.mp3"});
  EXPECT_FALSE(RenameInPlace(ws, ListKind::v1, 0, "back.mp3"));
  EXPECT_EQ(RowOutcome(ws, ListKind::v1, 0).cause, static_cast<int>(FileCause::fileNotFound));
  EXPECT_FALSE(Exists(dir / "back.mp3"));
}

}  // namespace
}  // namespace virelo
