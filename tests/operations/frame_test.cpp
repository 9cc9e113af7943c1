// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>

#include "codecs/id3v1_file.h"
#include "operations/batch_frame.h"
#include "operations/field_enabling.h"
#include "operations/list_rows.h"
#include "operations/status_words.h"
#include "ops_fixture.h"
#include "platform/file_error.h"
#include "platform/file_refused.h"
#include "support/mp3_builder.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::OpsHarness;

// Writes each named file into the temporary folder as three MPEG frames with no tag, and returns
// the full paths in the order of `names`, so the path at index i becomes row i of the harness.
std::vector<std::string> MakeMp3Files(const test::TempDir& dir, const std::vector<std::string>& names) {
  std::vector<std::string> paths;
  for (const auto& name : names) {
    paths.push_back(dir / name);
    test::WriteFile(paths.back(), test::Frames(3));
  }
  return paths;
}

TEST(BatchFrame, SecondOfThreeFailsStopsTheCountAtTwo) {
  test::TempDir dir;
  OpsHarness h(MakeMp3Files(dir, {"a.mp3", "b.mp3", "c.mp3"}));
  h.SelectAll();
  // Row 1 (b.mp3) throws an access-denied FileError, so the status counts only the two files that
  // succeeded, while the outcome still reports three selected and one failed.
  const BatchOutcome outcome = RunBatch(h.ctx, kStatusMassTagged, [&](const BatchItem& item) {
    if (item.row == 1) throw FileError(FileCause::accessDenied, 0);
  });
  EXPECT_EQ(outcome.selected, 3);
  EXPECT_EQ(outcome.failed(), 1);
  EXPECT_EQ(h.ctx.progress.statusLine, "Status: Mass Tagged 2 of 3 Files");
  EXPECT_EQ(h.reporter.statusLine, "Status: Mass Tagged 2 of 3 Files");
  // A failed file leaves no bar standing part-way once the batch is over.
  EXPECT_EQ(h.ctx.progress.percentText, "");
  EXPECT_EQ(h.ctx.progress.barPosition, 0);
  EXPECT_EQ(h.reporter.ended, 1);
  EXPECT_EQ(h.StatusOf(dir / "a.mp3"), "OK");
  const std::string failed = h.StatusOf(dir / "b.mp3");
  // `rfind(prefix, 0) == 0` checks that the text starts with "ERROR: ". The next check requires
  // that the failure text never contains the words "an unnamed ".
  EXPECT_EQ(failed.rfind("ERROR: ", 0), 0u) << failed;
  EXPECT_EQ(failed.find("an unnamed "), std::string::npos);
  EXPECT_EQ(h.StatusOf(dir / "c.mp3"), "OK");
}

TEST(BatchFrame, OneFileThatSucceedsResetsBarAndPercentage) {
  test::TempDir dir;
  OpsHarness h(MakeMp3Files(dir, {"a.mp3"}));
  h.SelectAll();
  RunBatch(h.ctx, kStatusTaggedBoth, [](const BatchItem&) {});
  // The stored status line doubles the ampersand. DisplayedStatusLine is expected to turn "&&"
  // back into a single "&" for display, as the next check shows.
  EXPECT_EQ(h.ctx.progress.statusLine, "Status: Tagged using Filename && Directory Format 1 of 1 Files");
  EXPECT_EQ(DisplayedStatusLine(h.ctx.progress.statusLine),
            "Status: Tagged using Filename & Directory Format 1 of 1 Files");
  EXPECT_EQ(h.ctx.progress.percentText, "");
  EXPECT_EQ(h.ctx.progress.barPosition, 0);
  EXPECT_EQ(h.reporter.startedWord, "Tagged using Filename && Directory Format");
  EXPECT_EQ(h.reporter.steps, 1);
}

TEST(BatchFrame, NoSelectionShowsTheMessageAndTouchesNothing) {
  test::TempDir dir;
  OpsHarness h(MakeMp3Files(dir, {"a.mp3"}));
  // A cause left from an earlier run is set on row 0; with nothing selected it must survive
  // unchanged, together with the reset status line and the "0%" text.
  h.ws.outcomes[0].cause = 3;  // an error from an earlier operation stays
  int calls = 0;
  RunBatch(h.ctx, kStatusMassTagged, [&](const BatchItem&) { ++calls; });
  EXPECT_EQ(calls, 0);
  ASSERT_EQ(h.reporter.messages.size(), 1u);
  EXPECT_EQ(h.reporter.messages[0], "No items were selected!\n");
  EXPECT_EQ(h.ctx.progress.statusLine, "Status:");
  EXPECT_EQ(h.ctx.progress.percentText, "0%");
  EXPECT_EQ(h.ws.outcomes[0].cause, 3);
}

TEST(BatchFrame, VisitsSelectedRowsOnceInAscendingOrder) {
  test::TempDir dir;
  OpsHarness h(MakeMp3Files(dir, {"a.mp3", "b.mp3", "c.mp3"}));
  // The selection is unsorted, holds row 2 twice, and has 7 and -1, which lie outside the three
  // rows. Only 0 and 2 are expected to be visited, and the total becomes 2, not 5.
  h.ctx.selectedRows = {2, 0, 2, 7, -1};
  std::vector<int> visited;
  RunBatch(h.ctx, kStatusMassTagged, [&](const BatchItem& item) {
    visited.push_back(item.row);
    // The work changing the selection does not change the rows visited.
    h.ctx.selectedRows.clear();
  });
  EXPECT_EQ(visited, (std::vector<int>{0, 2}));
  EXPECT_EQ(h.ctx.progress.statusLine, "Status: Mass Tagged 2 of 2 Files");
}

TEST(BatchFrame, SuccessRefreshesBothListsAndARefreshFailureIsAFailure) {
  test::TempDir dir;
  OpsHarness h(MakeMp3Files(dir, {"a.mp3", "b.mp3"}));
  h.SelectAll();
  RunBatch(h.ctx, kStatusMassTagged, [&](const BatchItem& item) {
    if (item.row == 0) {
      // Row 0 is rewritten with both an ID3v2 and an ID3v1 tag, so the refresh after the work must
      // show "v1" in the ID3v1 list and "v2" in the ID3v2 list.
      test::WriteFile(item.path, test::Concat({test::Id3v2Tag({{"TIT2", "v2"}}), test::Frames(3),
                                               test::Id3v1TagWithTitle("v1")}));
    } else {
      // Row 1 succeeds in its own work, but deleting the file makes the refresh that follows fail.
      // The test expects that file to count as failed, giving "1 of 2".
      std::remove(item.path.c_str());  // the refresh cannot read it any more
    }
  });
  EXPECT_EQ(h.ws.id3v1Records[0].title, "v1");
  EXPECT_EQ(h.ws.id3v2Records[0].title, "v2");
  EXPECT_EQ(h.StatusOf(dir / "a.mp3"), "OK");
  EXPECT_NE(h.StatusOf(dir / "b.mp3"), "OK");
  EXPECT_EQ(h.ctx.progress.statusLine, "Status: Mass Tagged 1 of 2 Files");
  EXPECT_EQ(h.ctx.progress.percentText, "");
}

// A batch the user stops says so and how far it came (files gone through, done or
// failed), and ends its progress; the files after the stop are not touched.
TEST(BatchFrame, AStoppedBatchSaysStoppedAfterNOfMAndEndsTheBar) {
  test::TempDir dir;
  OpsHarness h(MakeMp3Files(dir, {"a.mp3", "b.mp3", "c.mp3", "d.mp3"}));
  h.SelectAll();
  // The harness reporter is set to cancel after two pumps. Rows 0 and 1 are still visited, and the
  // stop message counts both, even though row 1 failed: "2 of 4" counts files gone through, not
  // only those done.
  h.reporter.cancelAfterPumps = 2;
  std::vector<int> visited;
  const BatchOutcome outcome = RunBatch(h.ctx, kStatusMassTagged, [&](const BatchItem& item) {
    visited.push_back(item.row);
    if (item.row == 1) throw FileError(FileCause::accessDenied, 0);
  });
  EXPECT_TRUE(outcome.cancelled);
  EXPECT_EQ(visited, (std::vector<int>{0, 1}));
  EXPECT_EQ(h.ctx.progress.statusLine, "Status: Stopped after 2 of 4 Files");
  EXPECT_EQ(h.reporter.statusLine, "Status: Stopped after 2 of 4 Files");
  EXPECT_EQ(h.ctx.progress.percentText, "");
  EXPECT_EQ(h.ctx.progress.barPosition, 0);
  EXPECT_EQ(h.reporter.ended, 1);
}

TEST(BatchFrame, MoreStepsThanAnnouncedAndZeroTotalDoNotFail) {
  test::TempDir dir;
  OpsHarness h({});
  // A total of zero must not divide or fail: one step gives "1 of 0" and no percentage text.
  StartProgress(h.ctx, "Reading", 0);
  StepProgress(h.ctx);
  EXPECT_EQ(h.ctx.progress.statusLine, "Status: Reading 1 of 0 Files");
  EXPECT_EQ(h.ctx.progress.percentText, "");
  StartProgress(h.ctx, "Reading", 2);
  // Four steps against an announced total of 2 are expected to give "4 of 2", with an empty
  // percentage and the bar at 0, rather than a value past 100%.
  for (int i = 0; i < 4; ++i) StepProgress(h.ctx);
  EXPECT_EQ(h.ctx.progress.statusLine, "Status: Reading 4 of 2 Files");
  EXPECT_EQ(h.ctx.progress.percentText, "");
  EXPECT_EQ(h.ctx.progress.barPosition, 0);
}

TEST(BatchFrame, FailuresAreRecordedByKindAndNeverReadAsOk) {
  // Clears errno before throwing and sets it to `errnoValue` inside the catch, so
  // OutcomeOfCurrentException sees exactly the errno each case chooses. If nothing throws, the
  // result is a default FileOutcome.
  auto statusOf = [](auto thrower, int errnoValue) {
    try {
      errno = 0;
      thrower();
    } catch (...) {
      errno = errnoValue;
      return OutcomeOfCurrentException(kNoMemoryForWorkText);
    }
    return FileOutcome{};
  };
  // The FileError keeps its own cause, and osError is expected to stay 0 here even though the
  // error was built with ENOSPC, because errno is 0 at the catch.
  const FileOutcome fileError = statusOf([] { throw FileError(FileCause::diskFull, ENOSPC); }, 0);
  EXPECT_EQ(fileError.cause, static_cast<int>(FileCause::diskFull));
  EXPECT_EQ(fileError.osError, 0);

  // An exception that is not a FileError takes its osError from errno; with EACCES the status text
  // is "ERROR: " followed by the OS text for EACCES.
  const FileOutcome withErrno = statusOf([] { throw std::runtime_error("tag library"); }, EACCES);
  EXPECT_EQ(withErrno.osError, EACCES);
  EXPECT_EQ(withErrno.GetStatusText(), "ERROR: " + OsErrorText(EACCES));

  // With errno 0 and no cause, the outcome must still read as an error and never as "OK".
  const FileOutcome noErrno = statusOf([] { throw std::runtime_error("tag library"); }, 0);
  EXPECT_NE(noErrno.GetStatusText(), "OK");
  EXPECT_EQ(noErrno.GetStatusText().rfind("ERROR: ", 0), 0u);

  // The note given to the FileError is expected after the cause text, joined by "; ".
  const FileOutcome withNote = statusOf(
      [] { throw FileError(FileCause::diskFull, ENOSPC, "/m/a.mp3", "the complete new content is kept in /m/c"); }, 0);
  EXPECT_EQ(withNote.cause, static_cast<int>(FileCause::diskFull));
  EXPECT_EQ(withNote.GetStatusText(),
            "ERROR: " + StatusCauseText(withNote.cause) + "; the complete new content is kept in /m/c");

  // Even the cause `none` thrown as a FileError must not count as OK.
  const FileOutcome causeNone = statusOf([] { throw FileError(FileCause::none, 0); }, 0);
  EXPECT_FALSE(causeNone.IsOk());

  // A refused change shows its reason, whatever errno a read on the way left behind.
  const FileOutcome refused = statusOf([] { throw FileRefused("The tag is damaged; nothing was removed"); }, EIO);
  EXPECT_EQ(refused.GetStatusText(), "ERROR: The tag is damaged; nothing was removed");
}

TEST(BatchFrame, ReadyGuardRefusesASecondOperation) {
  OpsHarness h({});
  {
    // While `first` holds the context, a second guard is refused. Once both leave scope,
    // `ctx.ready` is expected to be true again.
    ReadyGuard first(h.ctx);
    ASSERT_TRUE(first.acquired());
    ReadyGuard second(h.ctx);
    EXPECT_FALSE(second.acquired());
  }
  EXPECT_TRUE(h.ctx.ready);
}

TEST(BatchFrame, CurrentFolderIsPutBack) {
  OpsHarness h({});
  h.ws.currentFolder = "/music";
  {
    // The keeper is expected to restore "/music" when it leaves scope, undoing the change made
    // inside.
    CurrentFolderKeeper keep(h.ctx);
    h.ws.currentFolder = "/elsewhere";
  }
  EXPECT_EQ(h.ws.currentFolder, "/music");
}

TEST(ListRows, FindRowByPathTakesTheExactPathAmongEqualNames) {
  test::TempDir dir;
  test::MakeFolder(dir / "x");
  test::MakeFolder(dir / "y");
  // Two files share the name song.mp3 in different folders, and a third differs only in case. Each
  // lookup must match the full path exactly.
  OpsHarness h({dir / "x/song.mp3", dir / "y/song.mp3", dir / "y/Song.mp3"});
  EXPECT_EQ(FindRowByPath(h.ws, ListKind::v1, dir / "y/song.mp3"), 1);
  EXPECT_EQ(FindRowByPath(h.ws, ListKind::v2, dir / "x/song.mp3"), 0);
  EXPECT_EQ(FindRowByPath(h.ws, ListKind::v1, dir / "y/Song.mp3"), 2);
  // Matching is case-sensitive: "Y" instead of "y" finds no row and returns -1.
  EXPECT_EQ(FindRowByPath(h.ws, ListKind::v1, dir / "Y/song.mp3"), -1);
  EXPECT_EQ(FindRowByPath(h.ws, ListKind::v1, dir / "z.mp3"), -1);
  // The other list in another order.
  std::swap(h.ws.id3v2Rows[0], h.ws.id3v2Rows[2]);
  EXPECT_EQ(FindRowByPath(h.ws, ListKind::v2, dir / "x/song.mp3"), 2);
}

TEST(ListRows, UpdateRowFileChangesBothLists) {
  OpsHarness h({"/m/a.mp3", "/m/b.mp3"});
  // Changing row 1 through the ID3v1 list is expected to show in the ID3v2 list too, and the file
  // name there is taken from the new path.
  UpdateRowFile(h.ws, ListKind::v1, 1, "/n/c.mp3");
  EXPECT_EQ(RowPath(h.ws, ListKind::v2, 1), "/n/c.mp3");
  EXPECT_EQ(RowLocation(h.ws, ListKind::v2, 1).fileName, "c.mp3");
}

TEST(ListRows, RefreshReadsTagsAndOnlyTheSizeTexts) {
  test::TempDir dir;
  const std::string path = dir / "a.mp3";
  test::WriteFile(path, test::Frames(3));
  OpsHarness h({path});
  // Marker values are placed in the bitrate and the outcome cause; the refresh must leave both as
  // they are and rewrite only the tags and the size texts.
  h.ws.mpegHeaders[0].bitrate = "kept";
  h.ws.outcomes[0].cause = 2;
  // The ID3v2 tag has a USLT frame but no APIC frame, so the refresh is expected to give noLyrics
  // 0 and noPicture 1.
  test::WriteFile(path, test::Concat({test::Id3v2Tag({{"TIT2", "Two"}, {"USLT", "\x1fla"}}), test::Frames(3),
                                      test::Id3v1TagWithTitle("One")}));
  RefreshRow(h.ws, ListKind::v1, 0);
  RefreshRow(h.ws, ListKind::v2, 0);
  EXPECT_EQ(h.ws.id3v1Records[0].title, "One");
  EXPECT_EQ(h.ws.id3v1Records[0].noTag, 0);
  EXPECT_EQ(h.ws.id3v2Records[0].title, "Two");
  EXPECT_EQ(h.ws.id3v2Records[0].noTag, 0);
  EXPECT_EQ(h.ws.id3v2Records[0].noLyrics, 0);
  EXPECT_EQ(h.ws.id3v2Records[0].noPicture, 1);
  const std::int64_t size = static_cast<std::int64_t>(test::ReadFile(path).size());
  // Only the last three digits are searched for, so the check holds however the size is grouped;
  // for example, a size of 1234 bytes is matched by "234".
  EXPECT_NE(h.ws.mpegHeaders[0].fileSize.find(std::to_string(size % 1000)), std::string::npos);
  // The ID3v2 tag written before the frames moves the first MPEG header, so its position text is
  // expected to differ from "0 bytes".
  EXPECT_NE(h.ws.mpegHeaders[0].headerPosition, "0 bytes");
  EXPECT_EQ(h.ws.mpegHeaders[0].bitrate, "kept");
  EXPECT_EQ(h.ws.outcomes[0].cause, 2);
}

TEST(ListRows, RefreshOfADeletedFileFails) {
  test::TempDir dir;
  const std::string path = dir / "a.mp3";
  test::WriteFile(path, test::Frames(3));
  OpsHarness h({path});
  std::remove(path.c_str());
  // A refresh of a file that no longer exists is expected to throw a FileError.
  EXPECT_THROW(RefreshRow(h.ws, ListKind::v1, 0), FileError);
}

struct FieldCase {
  Tab tab;
  const char* placeholder;
  TagField field;  // the field that changes; kFieldGenre marks "none"
};

TEST(FieldEnabling, PlaceholdersSwitchTheirFieldOnTheCurrentPageOnly) {
  const FieldCase cases[] = {
      {Tab::id3v1, "<Artist>", kFieldArtist},  {Tab::id3v1, "<Title>", kFieldTitle},
      {Tab::id3v2, "<Album>", kFieldAlbum},    {Tab::id3v2, "<Year>", kFieldYear},
      {Tab::id3v1, "<Comment>", kFieldComment}, {Tab::id3v2, "<Track>", kFieldTrack},
      {Tab::id3v1, "<Genre>", kFieldGenre},    {Tab::id3v2, "<Ignore>", kFieldGenre},
      {Tab::id3v1, "<Current Folder>", kFieldGenre}, {Tab::id3v1, "<artist>", kFieldGenre},
      {Tab::lyrics, "<Title>", kFieldGenre},
  };
  for (const FieldCase& c : cases) {
    EditorValues editor;
    for (auto* page : {&editor.id3v1, &editor.id3v2})
      for (auto& f : page->fields) f.checked = true;
    DisableTagField(editor, c.tab, c.placeholder);
    for (Tab tab : {Tab::id3v1, Tab::id3v2}) {
      const EditorPage& page = tab == Tab::id3v1 ? editor.id3v1 : editor.id3v2;
      for (std::size_t i = 0; i < 7; ++i) {
        // A field counts as switched only when the page is the case's tab, the case names a real
        // field, and the index is that field. A lowercase "<artist>", "<Genre>", "<Ignore>",
        // "<Current Folder>" and the lyrics tab switch nothing.
        const bool changed = tab == c.tab && c.field != kFieldGenre && i == c.field;
        EXPECT_EQ(page.fields[i].writes(), !changed) << c.placeholder << " tab " << static_cast<int>(c.tab) << " field " << i;
        EXPECT_EQ(page.fields[i].enabled, !changed);
      }
    }
    // Enabling with the same tab and placeholder must bring every field of both pages back to
    // writing.
    EnableTagField(editor, c.tab, c.placeholder);
    for (std::size_t i = 0; i < 7; ++i) {
      EXPECT_TRUE(editor.id3v1.fields[i].writes());
      EXPECT_TRUE(editor.id3v2.fields[i].writes());
    }
  }
}

TEST(FieldEnabling, FormatsSwitchEveryPlaceholderOfEveryLevel) {
  EditorValues editor;
  for (auto& f : editor.id3v2.fields) f.checked = true;
  ParsedFormat file;
  // The empty placeholder among the filename placeholders is expected to switch nothing.
  file.placeholders = {"<Artist>", "", "<Title>"};
  ParsedDirFormat dir;
  ParsedFormat level1, level2;
  level1.placeholders = {"<Album>"};
  // "<Genre>" in the second directory level leaves the genre field writing, as it does for a
  // single placeholder.
  level2.placeholders = {"<Year>", "<Genre>"};
  dir.levels = {level1, level2};
  DisableFilenameFormatFields(editor, Tab::id3v2, file);
  DisableDirFormatFields(editor, Tab::id3v2, dir);
  EXPECT_FALSE(editor.id3v2[kFieldArtist].writes());
  EXPECT_FALSE(editor.id3v2[kFieldTitle].writes());
  EXPECT_FALSE(editor.id3v2[kFieldAlbum].writes());
  EXPECT_FALSE(editor.id3v2[kFieldYear].writes());
  EXPECT_TRUE(editor.id3v2[kFieldGenre].writes());
  EXPECT_TRUE(editor.id3v2[kFieldComment].writes());
  // Enabling through the directory format restores only the album from level 1. The title,
  // switched off by the filename format, stays off.
  EnableDirFormatFields(editor, Tab::id3v2, dir);
  EXPECT_TRUE(editor.id3v2[kFieldAlbum].writes());
  EXPECT_FALSE(editor.id3v2[kFieldTitle].writes());
}

}  // namespace
}  // namespace virelo
