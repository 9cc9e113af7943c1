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
  RowErrorStatus(ws, ListKind::v1, 0).m_nOsError = EIO;  // a failure of an earlier operation

  // No extension is added: the name is taken as typed.
  ASSERT_TRUE(RenameInPlace(ws, ListKind::v2, 0, "New Name"));
  EXPECT_FALSE(Exists(dir / "old.mp3"));
  EXPECT_EQ(test::ReadFile(dir / "New Name"), bytes);
  EXPECT_EQ(RowPath(ws, ListKind::v1, 0), dir / "New Name");
  EXPECT_EQ(CellText(*ws.arID3v11View[0], kFileNameColumn), "New Name");
  EXPECT_TRUE(RowErrorStatus(ws, ListKind::v1, 0).IsOk());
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
    EXPECT_EQ(CellText(*ws.arID3v2xView[0], StatusColumn(ListKind::v2)), "ERROR: " + OsErrorText(r.osError))
        << r.typed;
  }
}

TEST(RenameInPlace, AMissingFileRecordsTheFileErrorOfTheAttributeChange) {
  TempDir dir;
  Workspace ws;
  test::FillWorkspace(ws, {dir / "gone.mp3"});
  EXPECT_FALSE(RenameInPlace(ws, ListKind::v1, 0, "back.mp3"));
  EXPECT_EQ(RowErrorStatus(ws, ListKind::v1, 0).m_nCause, static_cast<int>(FileCause::fileNotFound));
  EXPECT_FALSE(Exists(dir / "back.mp3"));
}

}  // namespace
}  // namespace virelo
