// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codecs/id3v1_file.h"
#include "formats/move_to_directory_format.h"
#include "operations/clean_filenames.h"
#include "operations/correct_case_of_tags.h"
#include "operations/create_directories.h"
#include "operations/formats_in_use.h"
#include "operations/list_rows.h"
#include "operations/rename_files.h"
#include "ops_fixture.h"
#include "platform/file_error.h"
#include "platform/file_system.h"
#include "support/mp3_builder.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::Bytes;
using test::Concat;
using test::OpsHarness;
using test::TempDir;

// Two frames of audio followed by an ID3v1 tag; the year and track are fixed so that an operation
// that changes the texts can be checked to leave them as "1999" and "4", and an album left empty
// is a field the tag does not name.
Bytes Tagged(const std::string& title, const std::string& artist, const std::string& album = "") {
  test::Id3v1Fields shape;
  shape.title = title;
  shape.artist = artist;
  shape.album = album;
  shape.year = "1999";
  shape.track = 4;
  return Concat({test::Frames(2), test::Id3v1Tag(shape)});
}

// Any entry counts, file or folder, since only the result of the status call is checked.
bool Exists(const std::string& path) {
  FileStatus status;
  return GetFileStatus(path, status) == 0;
}

TEST(RenameFiles, RenamesAlongTheFormatAndBothListsShowTheNewPath) {
  TempDir dir;
  test::WriteFile(dir / "a.mp3", Tagged("Bar", "Foo"));
  test::WriteFile(dir / "b.mp3", Tagged("Taken", "Foo"));
  // The name that b.mp3's tag gives under the format below, so that its rename must be refused
  // with EEXIST rather than replace these three bytes.
  test::WriteFile(dir / "Foo - Taken.mp3", Bytes{1, 2, 3});
  test::WriteFile(dir / "c.mp3", test::Frames(2));  // no tag: no name
  OpsHarness h({dir / "a.mp3", dir / "b.mp3", dir / "c.mp3"});
  h.SelectAll();
  ASSERT_TRUE(UseFilenameFormat(h.ctx, "<Artist> - <Title>"));
  // Set so that the last check can show that a rename does not move the loaded folder.
  h.ws.currentFolder = dir.path();

  // True although two of three files fail: the result says whether the batch ran, not whether each
  // file was renamed (with no format at all it is false, as the next test shows).
  EXPECT_TRUE(RenameFiles(h.ctx));

  EXPECT_TRUE(Exists(dir / "Foo - Bar.mp3"));
  EXPECT_FALSE(Exists(dir / "a.mp3"));
  // The rows of both lists and the location entry all follow the new name, so a later operation on
  // row 0 reaches the renamed file.
  EXPECT_EQ(RowPath(h.ws, ListKind::v1, 0), dir / "Foo - Bar.mp3");
  EXPECT_EQ(RowPath(h.ws, ListKind::v2, 0), dir / "Foo - Bar.mp3");
  EXPECT_EQ(h.ws.locations[0].fileName, "Foo - Bar.mp3");
  // An existing file is never replaced, and a file without a name keeps its own.
  EXPECT_EQ(test::ReadFile(dir / "Foo - Taken.mp3"), (Bytes{1, 2, 3}));
  EXPECT_TRUE(Exists(dir / "b.mp3"));
  EXPECT_EQ(h.StatusOf(dir / "b.mp3"), "ERROR: " + OsErrorText(EEXIST));
  // c.mp3 has no tag and so no name; its Status names the missing tag instead of a system error.
  EXPECT_EQ(h.StatusOf(dir / "c.mp3"), "ERROR: No ID3v1.1 Tag");
  EXPECT_EQ(h.reporter.statusLine, "Status: Renamed using Filename Format 1 of 3 Files");
  EXPECT_EQ(h.ws.currentFolder, dir.path());
}

TEST(RenameFiles, RenamesAndMovesWithBothFormatsAndWithoutAFormatLeavesItToTheCaller) {
  TempDir dir;
  test::WriteFile(dir / "x.mp3", Tagged("Bar", "Foo", "Disc"));
  OpsHarness h({dir / "x.mp3"});
  h.SelectAll();

  // No format is in use yet, so nothing runs and the file keeps its name.
  EXPECT_FALSE(RenameFiles(h.ctx));
  EXPECT_TRUE(Exists(dir / "x.mp3"));

  ASSERT_TRUE(UseFilenameFormat(h.ctx, "<Title>"));
  ASSERT_TRUE(UseDirFormat(h.ctx, "<Current Folder>/<Artist>/<Album>/"));
  EXPECT_TRUE(RenameFiles(h.ctx));

  // Foo comes from the artist, Disc from the album and Bar.mp3 from the title plus the extension;
  // both folders are created under the loaded folder.
  const std::string moved = dir / "Foo/Disc/Bar.mp3";
  EXPECT_TRUE(Exists(moved));
  EXPECT_EQ(RowPath(h.ws, ListKind::v2, 0), moved);
  EXPECT_EQ(h.reporter.statusLine, "Status: Renamed using Filename && Directory Format 1 of 1 Files");
}

TEST(CreateDirectory, MovesIntoTheFormatsFoldersAndDoesNothingOnTheLyricsTab) {
  TempDir dir;
  test::WriteFile(dir / "x.mp3", Tagged("Bar", "Foo"));
  OpsHarness h({dir / "x.mp3"});
  h.SelectAll();

  CreateFolders(h.ctx);
  // Without a directory format the user gets exactly this one message and no file is touched.
  EXPECT_EQ(h.reporter.messages, std::vector<std::string>{"Please specify and check the directory format box"});

  ASSERT_TRUE(UseDirFormat(h.ctx, "<Current Folder>/Sorted/<Artist>/"));
  h.ctx.currentTab = Tab::lyrics;
  CreateFolders(h.ctx);
  EXPECT_TRUE(Exists(dir / "x.mp3"));
  // On the lyrics tab the call moves nothing, and the context is still marked ready afterwards
  // rather than left busy.
  EXPECT_TRUE(h.ctx.ready);

  h.ctx.currentTab = Tab::id3v1;
  CreateFolders(h.ctx);
  EXPECT_TRUE(Exists(dir / "Sorted/Foo/x.mp3"));
  EXPECT_EQ(RowPath(h.ws, ListKind::v2, 0), dir / "Sorted/Foo/x.mp3");
  EXPECT_EQ(h.reporter.statusLine, "Status: Created Directories 1 of 1 Files");
}

// A file that is not moved is a failed file: not counted, its Status naming the folder.
TEST(CreateDirectory, AFileThatIsNotMovedFailsWithTheReasonInItsStatus) {
  // Three ways of ending: a.mp3's artist holds a slash and cannot be a folder name, b.mp3 moves
  // into Foo, and c.mp3's folder is blocked by the plain file written next.
  TempDir dir;
  test::WriteFile(dir / "a.mp3", Tagged("Bar", "AC/DC"));
  test::WriteFile(dir / "b.mp3", Tagged("Bar", "Foo"));
  test::WriteFile(dir / "c.mp3", Tagged("Bar", "Taken"));
  test::WriteFile(dir / "Taken", Bytes{1});  // a file where the folder would go
  OpsHarness h({dir / "a.mp3", dir / "b.mp3", dir / "c.mp3"});
  h.SelectAll();
  ASSERT_TRUE(UseDirFormat(h.ctx, "<Current Folder>/<Artist>/"));

  CreateFolders(h.ctx);

  EXPECT_TRUE(Exists(dir / "a.mp3"));
  EXPECT_TRUE(Exists(dir / "Foo/b.mp3"));
  EXPECT_TRUE(Exists(dir / "c.mp3"));
  // Per-file failures go only to each row's Status, never to a message box.
  EXPECT_TRUE(h.reporter.messages.empty());
  EXPECT_EQ(h.StatusOf(dir / "a.mp3"), "ERROR: " + FolderPieceProblem("AC/DC"));
  EXPECT_EQ(h.StatusOf(dir / "Foo/b.mp3"), "OK");
  EXPECT_EQ(h.StatusOf(dir / "c.mp3"),
            "ERROR: The folder \"" + dir / "Taken" + "\" can't be created: " + OsErrorText(EEXIST));
  // A file that was not moved keeps its old path in its row.
  EXPECT_EQ(RowPath(h.ws, ListKind::v1, 0), dir / "a.mp3");
  EXPECT_EQ(h.reporter.statusLine, "Status: Created Directories 1 of 3 Files");
}

// Files whose tag gives no folder name are left where they are and not counted: the
// Status names the fields the format wanted, or the missing tag. A literal level does not
// make an untagged file movable, and a level left empty beside a named one still adds no
// folder.
TEST(CreateDirectory, FilesWhoseTagNamesNoFolderStayAndAreNotCounted) {
  // The second format has a literal level, "Sorted", in front of the tag levels; in both, x.mp3
  // has no album, so that level adds no folder and the file still lands in the artist's folder.
  const struct {
    const char* format;
    const char* movedTo;  // where the tagged file goes
  } cases[] = {
      {"<Current Folder>/<Artist>/<Album>/", "Foo/x.mp3"},
      {"<Current Folder>/Sorted/<Artist>/<Album>/", "Sorted/Foo/x.mp3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    TempDir dir;
    test::WriteFile(dir / "x.mp3", Tagged("Bar", "Foo"));  // no album
    test::Id3v1Fields titleOnly;
    titleOnly.title = "Only a title";
    // A tag with only a title holds neither field the format asks for, so y.mp3 must stay byte for
    // byte and its Status names <Artist> and <Album>.
    const Bytes noFields = Concat({test::Frames(2), test::Id3v1Tag(titleOnly)});
    test::WriteFile(dir / "y.mp3", noFields);
    // No tag at all: the Status names the missing tag rather than the fields.
    test::WriteFile(dir / "z.mp3", test::Frames(2));
    OpsHarness h({dir / "x.mp3", dir / "y.mp3", dir / "z.mp3"});
    h.SelectAll();
    ASSERT_TRUE(UseDirFormat(h.ctx, c.format));

    CreateFolders(h.ctx);

    EXPECT_TRUE(Exists(dir / c.movedTo));
    EXPECT_EQ(test::ReadFile(dir / "y.mp3"), noFields);
    EXPECT_TRUE(Exists(dir / "z.mp3"));
    EXPECT_EQ(h.StatusOf(dir / "y.mp3"), "ERROR: No artist or album in the tag for <Artist>, <Album>");
    EXPECT_EQ(h.StatusOf(dir / "z.mp3"), "ERROR: No ID3v1.1 Tag");
    EXPECT_EQ(h.reporter.statusLine, "Status: Created Directories 1 of 3 Files");
  }
}

// A tag without any field of the filename format gives no name: the file keeps its own
// and its Status names those fields instead of a system error.
TEST(RenameFiles, ATagWithoutTheFormatsFieldsNamesThemInTheStatus) {
  TempDir dir;
  test::Id3v1Fields albumOnly;
  albumOnly.album = "Disc";
  // Only the album is set; the format asks for track, artist and title, and the Status lists all
  // three as missing.
  test::WriteFile(dir / "a.mp3", Concat({test::Frames(2), test::Id3v1Tag(albumOnly)}));
  OpsHarness h({dir / "a.mp3"});
  h.SelectAll();
  ASSERT_TRUE(UseFilenameFormat(h.ctx, "<Track>. <Artist> - <Title>"));

  EXPECT_TRUE(RenameFiles(h.ctx));

  EXPECT_TRUE(Exists(dir / "a.mp3"));
  EXPECT_EQ(h.StatusOf(dir / "a.mp3"), "ERROR: No track, artist or title in the tag for <Track>, <Artist>, <Title>");
  // The batch ran, so the call above is true, yet the file was not renamed and is not counted.
  EXPECT_EQ(h.reporter.statusLine, "Status: Renamed using Filename Format 0 of 1 Files");
}

TEST(RenameFiles, AMoveThatFailsAfterTheRenameRecordsTheFailure) {
  TempDir dir;
  test::WriteFile(dir / "x.mp3", Tagged("Bar", "AC/DC"));
  OpsHarness h({dir / "x.mp3"});
  h.SelectAll();
  ASSERT_TRUE(UseFilenameFormat(h.ctx, "<Title>"));
  ASSERT_TRUE(UseDirFormat(h.ctx, "<Current Folder>/<Artist>/"));

  // The rename to Bar.mp3 succeeds first; the move then fails because the artist "AC/DC" holds a
  // slash.
  EXPECT_TRUE(RenameFiles(h.ctx));

  EXPECT_TRUE(Exists(dir / "Bar.mp3"));
  // The row follows the rename that did happen, even though the file as a whole counts as failed.
  EXPECT_EQ(RowPath(h.ws, ListKind::v2, 0), dir / "Bar.mp3");
  EXPECT_EQ(h.StatusOf(dir / "Bar.mp3"), "ERROR: " + FolderPieceProblem("AC/DC"));
  EXPECT_EQ(h.reporter.statusLine, "Status: Renamed using Filename && Directory Format 0 of 1 Files");
}

TEST(CleanFilenames, GivesTheCorrectedNameAndKeepsANameThatCorrectsToNothing) {
  TempDir dir;
  // Underscores become spaces, words get a capital first letter and the extension is written as
  // ".mp3".
  test::WriteFile(dir / "THE_BEST.MP3", test::Frames(1));
  test::WriteFile(dir / "___.mp3", test::Frames(1));
  OpsHarness h({dir / "THE_BEST.MP3", dir / "___.mp3"});
  h.SelectAll();

  CleanFilenames(h.ctx);

  EXPECT_TRUE(Exists(dir / "The Best.mp3"));
  EXPECT_EQ(RowPath(h.ws, ListKind::v2, 0), dir / "The Best.mp3");
  // "___.mp3" cleans to an empty name, so the file keeps its name and its Status shows EINVAL.
  EXPECT_TRUE(Exists(dir / "___.mp3"));
  EXPECT_EQ(h.StatusOf(dir / "___.mp3"), "ERROR: " + OsErrorText(EINVAL));
  EXPECT_EQ(h.reporter.statusLine, "Status: Cleaned Filename 1 of 2 Files");
}

TEST(CorrectCaseOfTags, OnTheID3v1TabCorrectsTheTextsAndLeavesYearTrackAndID3v2) {
  TempDir dir;
  // The title mixes underscores and "%20" with lowercase words; the artist mixes all-capital
  // words, a lowercase "feat." and a lowercase name.
  test::WriteFile(dir / "a.mp3", Tagged("the_beatles%20-%20let it be", "MC HAMMER feat. DJ jazzy jeff"));
  OpsHarness h({dir / "a.mp3"});
  h.SelectAll();

  CorrectCaseOfTags(h.ctx);

  const ID3v1Record& row = *h.ws.id3v1Rows[0];
  EXPECT_EQ(row.title, "The Beatles - Let It Be");
  // "MC" and "DJ" keep their capitals and "feat." stays lowercase, while the other words get a
  // capital first letter.
  EXPECT_EQ(row.artist, "MC Hammer feat. DJ Jazzy Jeff");
  EXPECT_EQ(row.year, "1999");
  EXPECT_EQ(row.track, "4");
  // The file has no ID3v2 tag, and correcting case on the ID3v1 tab does not add one.
  EXPECT_EQ(h.ws.id3v2Rows[0]->noTag, 1);
  EXPECT_EQ(h.reporter.statusLine, "Status: Corrected Case of Tags 1 of 1 Files");
}

}  // namespace
}  // namespace virelo
