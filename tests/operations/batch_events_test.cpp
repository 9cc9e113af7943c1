// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "formats/filename_format_parser.h"
#include "model/list_changes.h"
#include "model/row_index.h"
#include "model/sort_list.h"
#include "operations/batch_frame.h"
#include "operations/delete_files.h"
#include "operations/list_rows.h"
#include "operations/rename_files.h"
#include "operations/status_words.h"
#include "operations/write_tags.h"
#include "ops_fixture.h"
#include "platform/file_system.h"
#include "support/mp3_builder.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::OpsHarness;
using test::TempDir;

static_assert(!std::is_copy_constructible_v<Workspace>, "a copy's views would point into the original");
static_assert(!std::is_copy_assignable_v<Workspace>, "a copy's views would point into the original");

std::vector<std::string> MakeTaggedFiles(const TempDir& dir, const std::vector<std::string>& names) {
  // Each file has two MPEG frames and an ID3v1 tag titled with its own name, which the cancel test
  // compares against later.
  std::vector<std::string> paths;
  for (const std::string& name : names) {
    paths.push_back(dir / name);
    test::WriteFile(paths.back(), test::Concat({test::Frames(2), test::Id3v1TagWithTitle(name)}));
  }
  return paths;
}

// Remembers every change in the order it was told.
struct RecordingChanges : ListChanges {
  // Changes are kept as pairs in call order, so the tests check the order as well as the content.
  std::vector<std::pair<ListKind, int>> changed;
  std::vector<std::pair<ListKind, std::vector<int>>> removed;
  std::vector<ListKind> rebuilt;
  void rowChanged(ListKind list, int row) override { changed.emplace_back(list, row); }
  void rowsRemoved(ListKind list, const std::vector<int>& rows) override { removed.emplace_back(list, rows); }
  void listRebuilt(ListKind list) override { rebuilt.push_back(list); }
};

// Stops the batch once `stopAfterPumps` pumps have gone by.
struct CancellingReporter : test::RecordingReporter {
  // The tests expect one pump before each file: with stopAfterPumps 2, the third check sees 3 > 2
  // and two files are done.
  int pumps = 0;
  int stopAfterPumps = 0;
  void pump() override { ++pumps; }
  bool cancelled() override { return pumps > stopAfterPumps; }
};

// Reverses a list's rows without telling the index, as a view sorting its own array would.
void ReverseBehindTheIndex(Workspace& ws, ListKind list) {
  if (list == ListKind::v1) {
    std::reverse(ws.id3v1Rows.begin(), ws.id3v1Rows.end());
  } else {
    std::reverse(ws.id3v2Rows.begin(), ws.id3v2Rows.end());
  }
}

TEST(RowIndex, FindsTheSameFileInTheOtherListAfterAnySort) {
  TempDir dir;
  OpsHarness h(MakeTaggedFiles(dir, {"c.mp3", "a.mp3", "b.mp3", "d.mp3"}));
  // The index is built once; the reorders of the cases add up, so later cases start from earlier
  // ones.
  RebuildRowIndex(h.ws);
  struct Case {
    const char* what;
    std::function<void(Workspace&)> reorder;
  };
  const Case cases[] = {
      {"as loaded", [](Workspace&) {}},
      {"ID3v1.1 list sorted by title", [](Workspace& ws) { SortList(ws, ListKind::v1, 1, true); }},
      {"ID3v2.x list sorted descending", [](Workspace& ws) { SortList(ws, ListKind::v2, kFileNameColumn, false); }},
      {"ID3v2.x list reordered behind the index", [](Workspace& ws) { ReverseBehindTheIndex(ws, ListKind::v2); }},
      {"ID3v1.1 list reordered behind the index", [](Workspace& ws) { ReverseBehindTheIndex(ws, ListKind::v1); }},
  };
  for (const Case& c : cases) {
    c.reorder(h.ws);
    for (int row = 0; row < 4; ++row) {
      const std::string& path = RowPath(h.ws, ListKind::v1, row);
      EXPECT_EQ(RowOfSameFile(h.ws, ListKind::v1, row, ListKind::v2), FindRowByPath(h.ws, ListKind::v2, path))
          << c.what << ", row " << row;
      const int v2Row = FindRowByPath(h.ws, ListKind::v2, path);
      EXPECT_EQ(RowOfSameFile(h.ws, ListKind::v2, v2Row, ListKind::v1), row) << c.what << ", row " << row;
    }
  }
}

// The same file given twice is two entries; each row's other row is its own entry, not
// the first row with that path.
TEST(RowIndex, TwoEntriesOfOneFileKeepTheirOwnRows) {
  TempDir dir;
  const std::string path = MakeTaggedFiles(dir, {"a.mp3"}).front();
  OpsHarness h({path, path});
  ReverseBehindTheIndex(h.ws, ListKind::v2);
  RebuildRowIndex(h.ws);
  // The ID3v2.x view was reversed before the index was built, so each entry pairs with the other's
  // row; row 2 does not exist and gives -1.
  EXPECT_EQ(RowOfSameFile(h.ws, ListKind::v1, 0, ListKind::v2), 1);
  EXPECT_EQ(RowOfSameFile(h.ws, ListKind::v1, 1, ListKind::v2), 0);
  EXPECT_EQ(RowOfSameFile(h.ws, ListKind::v1, 2, ListKind::v2), -1);
}

TEST(BatchEvents, EveryVisitedRowIsReportedInBothListsAtItsOwnRow) {
  TempDir dir;
  OpsHarness h(MakeTaggedFiles(dir, {"a.mp3", "b.mp3", "c.mp3"}));
  SortList(h.ws, ListKind::v2, kFileNameColumn, false);  // the ID3v2.x list shows c, b, a
  RecordingChanges changes;
  h.ctx.changes = &changes;
  h.ctx.selectedRows = {0, 2};
  RunBatch(h.ctx, kStatusMassTagged, [](const BatchItem& item) {
    if (item.row == 2) throw std::runtime_error("fails");  // a failed file's Status changes too
  });
  // The ID3v2.x list shows c, b, a, so file a (ID3v1.1 row 0) is ID3v2.x row 2 and file c is row
  // 0; each file reports its ID3v1.1 row and then its ID3v2.x row, the failing file included.
  const std::vector<std::pair<ListKind, int>> expected = {
      {ListKind::v1, 0}, {ListKind::v2, 2}, {ListKind::v1, 2}, {ListKind::v2, 0}};
  EXPECT_EQ(changes.changed, expected);
  EXPECT_TRUE(changes.removed.empty());
  EXPECT_TRUE(changes.rebuilt.empty());
}

struct ScriptedTrash : Trash {
  // Paths listed here fail with EACCES; any other path reports success without any file being
  // moved.
  std::set<std::string> refused;
  bool confirmMove(int) override { return true; }
  bool moveToTrash(const std::string& path, TrashFailure& failure) override {
    if (refused.count(path) != 0) {
      failure.osError = EACCES;
      return false;
    }
    return true;
  }
};

TEST(BatchEvents, DeleteReportsTheRemovedRowsOfBothListsAsNumberedBefore) {
  TempDir dir;
  const auto paths = MakeTaggedFiles(dir, {"a.mp3", "b.mp3", "c.mp3", "d.mp3"});
  OpsHarness h(paths);
  SortList(h.ws, ListKind::v2, kFileNameColumn, false);  // d, c, b, a
  RecordingChanges changes;
  h.ctx.changes = &changes;
  h.ctx.selectedRows = {0, 1, 3};
  ScriptedTrash trash;
  trash.refused = {paths[1]};
  DeleteFiles(h.ctx, trash);

  // With ID3v2.x showing d, c, b, a, the refused file b is ID3v1.1 row 1 and ID3v2.x row 2; a and
  // d are removed from rows 0 and 3 of both lists.
  const std::vector<std::pair<ListKind, int>> failed = {{ListKind::v1, 1}, {ListKind::v2, 2}};
  EXPECT_EQ(changes.changed, failed);
  const std::vector<std::pair<ListKind, std::vector<int>>> removed = {{ListKind::v1, {0, 3}},
                                                                      {ListKind::v2, {0, 3}}};
  EXPECT_EQ(changes.removed, removed);
  // The index follows the shorter views.
  ASSERT_EQ(RowCount(h.ws, ListKind::v1), 2);
  // Afterwards ID3v1.1 shows b, c and ID3v2.x shows c, b, so b pairs with ID3v2.x row 1, and the
  // removed file a has no row.
  EXPECT_EQ(RowOfSameFile(h.ws, ListKind::v1, 0, ListKind::v2), 1);
  EXPECT_EQ(h.ws.id3v2RowOfFile[1], 1);
  EXPECT_EQ(h.ws.id3v2RowOfFile[0], -1);
}

// The reporter is asked before each file; a stop leaves the files after it untouched and
// the status line says the batch stopped and after how many files.
TEST(BatchCancel, StopsBetweenFilesAndSaysHowManyWereDone) {
  struct Case {
    int stopAfterPumps;
    int done;
    std::string statusLine;
  };
  const Case cases[] = {
      {0, 0, "Status: Stopped after 0 of 4 Files"},
      {2, 2, "Status: Stopped after 2 of 4 Files"},
      {4, 4, "Status: Mass Tagged 4 of 4 Files"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const auto paths = MakeTaggedFiles(dir, {"a.mp3", "b.mp3", "c.mp3", "d.mp3"});
    Workspace ws;
    test::FillWorkspace(ws, paths);
    Settings settings;
    CancellingReporter reporter;
    reporter.stopAfterPumps = c.stopAfterPumps;
    OperationContext ctx(ws, settings, reporter);
    ctx.selectedRows = {0, 1, 2, 3};
    // The edit sets the ID3v1.1 title of every selected file to "New".
    ctx.editor.id3v1[kFieldTitle] = EditorField{"New", true, true};

    const BatchOutcome outcome = WriteTags(ctx);

    EXPECT_EQ(outcome.succeeded, c.done);
    EXPECT_EQ(outcome.cancelled, c.done < 4);
    EXPECT_EQ(reporter.statusLine, c.statusLine);
    // Files before the stop have the new title; the rest still carry their file name as title, as
    // MakeTaggedFiles wrote it.
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(ws.id3v1Records[static_cast<std::size_t>(i)].title, i < c.done ? "New" : FileNameOf(paths[static_cast<std::size_t>(i)]))
          << "stop after " << c.stopAfterPumps << ", file " << i;
    }
  }
}

TEST(TagFromFormats, AFormatThatDoesNotSuitTheTabIsReportedOnceAndWritesNothing) {
  TempDir dir;
  const auto paths = MakeTaggedFiles(dir, {"Foo - Rock.mp3", "Bar - Pop.mp3", "Baz - Jazz.mp3"});
  for (Tab tab : {Tab::id3v1, Tab::id3v2}) {
    OpsHarness h(paths);
    h.ctx.currentTab = tab;
    h.SelectAll();
    FilenameFormatParser parse("<Artist> - <Genre>", h.reporter);
    ASSERT_TRUE(parse.Parse());
    h.ctx.formats.useFilenameFormat = true;
    h.ctx.formats.fileFormat = parse.parsed;
    // The bytes are read before the batch, so any write at all would show as a difference.
    const test::Bytes before = test::ReadFile(paths[0]);

    const BatchOutcome outcome = WriteTags(h.ctx);

    // The refusal comes before any file: none is selected, one message is given, and the file is
    // unchanged.
    EXPECT_TRUE(outcome.refused) << "tab " << static_cast<int>(tab);
    EXPECT_EQ(outcome.selected, 0) << "tab " << static_cast<int>(tab);
    EXPECT_EQ(h.reporter.messages, std::vector<std::string>{"Error in custom format tagging"}) << "tab " << static_cast<int>(tab);
    EXPECT_EQ(test::ReadFile(paths[0]), before) << "tab " << static_cast<int>(tab);
  }
}

TEST(RenameFiles, AFileWithoutTheChosenTagIsRefusedInWordsAndTheStatusLineIsComplete) {
  TempDir dir;
  const std::string path = dir / "a.mp3";
  test::WriteFile(path, test::Frames(2));  // neither tag
  for (Tab tab : {Tab::id3v1, Tab::id3v2}) {
    OpsHarness h({path});
    h.ctx.currentTab = tab;
    h.SelectAll();
    FilenameFormatParser parse("<Artist> - <Title>", h.reporter);
    ASSERT_TRUE(parse.Parse());
    h.ctx.formats.useFilenameFormat = true;
    h.ctx.formats.fileFormat = parse.parsed;

    // Neither tag exists, so each tab refuses the file with its own Status; the call still returns
    // true and the status line counts 0 of 1.
    EXPECT_TRUE(RenameFiles(h.ctx));

    EXPECT_EQ(h.StatusOf(path), tab == Tab::id3v1 ? "ERROR: No ID3v1.1 Tag" : "ERROR: No ID3v2.x Tag");
    EXPECT_EQ(h.reporter.statusLine, "Status: Renamed using Filename Format 0 of 1 Files");
  }
}

}  // namespace
}  // namespace virelo
