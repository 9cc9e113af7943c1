// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <set>
#include <system_error>

#include "formats/move_to_directory_format.h"
#include "formats/rename_to_filename_format.h"
#include "format_fixtures.h"
#include "model/file_failure.h"
#include "platform/file_error.h"
#include "platform/file_refused.h"
#include "platform/file_system.h"
#include "support/small_volume.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using Strings = std::vector<std::string>;
using test::ParseDirFormat;
using test::ParseFormat;

// GetFileStatus returning 0 counts as existing. The tests use this for files and folders alike.
bool Exists(const std::string& path) {
  FileStatus status;
  return GetFileStatus(path, status) == 0;
}

// One rename: the format, the artist, title and track set on the ID3v2 record, the rename options,
// and the expected name in the same folder.
struct RenameCase {
  std::string format;
  std::string artist, title, track;
  RenameOptions options;
  std::string newName;
  friend void PrintTo(const RenameCase& c, std::ostream* os) { *os << c.format << " -> " << c.newName; }
};

class RenameTable : public ::testing::TestWithParam<RenameCase> {};

TEST_P(RenameTable, RenamesInTheSameFolder) {
  const RenameCase& c = GetParam();
  test::TempDir dir;
  const std::string oldPath = dir / "old.mp3";
  test::WriteFile(oldPath, test::Frames(2));
  // LoadedFile links the record to the file's location and to a header reading "128 kbps" and
  // "Joint Stereo". These are the texts the Appending row expects in the new name.
  test::LoadedFile loaded(oldPath);
  loaded.v2.artist = c.artist;
  loaded.v2.title = c.title;
  loaded.v2.track = c.track;
  test::RecordingReporter reporter;
  NameTagger worker(reporter);
  worker.fileFormat = ParseFormat(c.format);

  // The returned path must be the new name in the same folder. The file's bytes must arrive
  // unchanged and nothing may remain at the old path.
  const std::string newPath = RenameToFilenameFormat(oldPath, loaded.v2, worker, c.options);
  EXPECT_EQ(newPath, dir / c.newName);
  EXPECT_EQ(test::ReadFile(newPath), test::Frames(2));
  EXPECT_FALSE(Exists(oldPath));
}

// Turns on both appended parts. The table expects " - 128 kbps - Joint Stereo" after the formatted
// name, in that order.
RenameOptions Appending() {
  RenameOptions options;
  options.appendBitrate = 1;
  options.appendChannelMode = 1;
  return options;
}

// An empty title keeps the separator before it, minus its trailing space ("Foo -"). An empty
// artist drops the separator that follows it ("Bar"). Forbidden characters are removed rather than
// replaced, and the space left at the start of " \"Quoted\" <x>|*" is trimmed.
INSTANTIATE_TEST_SUITE_P(
    Table, RenameTable,
    ::testing::Values(
        RenameCase{"<Artist> - <Title>", "Foo", "Bar", "", {}, "Foo - Bar.mp3"},
        RenameCase{"<Artist> - <Title>", "Foo", "", "", {}, "Foo -.mp3"},
        RenameCase{"<Artist> - <Title>", "", "Bar", "", {}, "Bar.mp3"},
        RenameCase{"<Artist> - <Title>", "Foo", "Bar", "", Appending(),
                   "Foo - Bar - 128 kbps - Joint Stereo.mp3"},
        // Forbidden characters leave file names; "3/12" loses its "/".
        RenameCase{"<Title>", "", "AC/DC: Live?", "", {}, "ACDC Live.mp3"},
        RenameCase{"<Track> - <Title>", "", "T", "3/12", {}, "312 - T.mp3"},
        RenameCase{"<Title>", "", " \"Quoted\" <x>|*", "", {}, "Quoted x.mp3"}));

// Here the v1 record feeds the same function. A file already at the target makes the rename throw
// std::system_error carrying EEXIST.
TEST(RenameToFilenameFormat, NeverReplacesAnExistingFile) {
  test::TempDir dir;
  const std::string oldPath = dir / "old.mp3";
  test::WriteFile(oldPath, test::Frames(2));
  test::WriteFile(dir / "Foo - Bar.mp3", std::string("keep me"));
  test::LoadedFile loaded(oldPath);
  loaded.v1.artist = "Foo";
  loaded.v1.title = "Bar";
  test::RecordingReporter reporter;
  NameTagger worker(reporter);
  worker.fileFormat = ParseFormat("<Artist> - <Title>");
  // If no exception is thrown, ADD_FAILURE records it and the checks of both files still run.
  try {
    RenameToFilenameFormat(oldPath, loaded.v1, worker, {});
    ADD_FAILURE() << "the rename must fail";
  } catch (const std::system_error& e) {
    EXPECT_EQ(e.code().value(), EEXIST);
  }
  // Both files must keep their bytes: the source its frames, the existing target its seven bytes
  // of text.
  EXPECT_EQ(test::ReadFile(oldPath), test::Frames(2));
  EXPECT_EQ(test::ReadFile(dir / "Foo - Bar.mp3"), test::Bytes({'k', 'e', 'e', 'p', ' ', 'm', 'e'}));
}

// A tag that gives no name (no tag, or none of the fields the format names) is refused
// naming those fields; the file keeps its name.
TEST(RenameToFilenameFormat, NoNameIsRefusedNamingTheFieldsAndTheSameNameIsNoChange) {
  // The file already has the name that the second format produces, "Foo - Bar", so the last call
  // is the no-change case.
  test::TempDir dir;
  const std::string oldPath = dir / "Foo - Bar.mp3";
  test::WriteFile(oldPath, test::Frames(2));
  test::LoadedFile loaded(oldPath);
  test::RecordingReporter reporter;
  NameTagger worker(reporter);
  worker.fileFormat = ParseFormat("<Ignore> <Artist> - <Title>");
  // noTag set to 1 stands for a record without a tag, and 0 for a tag whose artist and title are
  // empty. Both must be refused with the same text. That text names only the placeholders that
  // read tag fields, not "<Ignore>".
  for (const int noTag : {1, 0}) {
    loaded.v1.noTag = noTag;
    try {
      RenameToFilenameFormat(oldPath, loaded.v1, worker, {});
      ADD_FAILURE() << "a tag without a name was not refused";
    } catch (const FileRefused& e) {
      EXPECT_STREQ(e.what(), "No artist or title in the tag for <Artist>, <Title>");
    }
    EXPECT_TRUE(Exists(oldPath));
  }
  // Without "<Ignore>", the format rebuilds exactly the current name from "Foo" and "Bar".
  worker.fileFormat = ParseFormat("<Artist> - <Title>");

  loaded.v1.noTag = 0;
  loaded.v1.artist = "Foo";
  loaded.v1.title = "Bar";
  // When the new name equals the old one, the old path is returned and no error is raised.
  EXPECT_EQ(RenameToFilenameFormat(oldPath, loaded.v1, worker, {}), oldPath);
  EXPECT_TRUE(Exists(oldPath));
}

// A file in a folder tree below a temporary folder, with the ID3v2 record the move reads.
class MoveFixture : public ::testing::Test {
 protected:
  // Creates every missing folder on the relative path. Each prefix before a "/" is checked in
  // turn, for example "Music", then "Music/A". It writes two frames there and then replaces
  // loaded, so the record the move reads always belongs to the file placed last.
  std::string Place(const std::string& relative) {
    for (auto slash = relative.find('/'); slash != std::string::npos;
         slash = relative.find('/', slash + 1))
      if (!Exists(dir / relative.substr(0, slash))) test::MakeFolder(dir / relative.substr(0, slash));
    test::WriteFile(dir / relative, test::Frames(2));
    loaded = std::make_unique<test::LoadedFile>(dir / relative);
    return dir / relative;
  }
  std::string Move(const std::string& format) {
    // The empty braces pass default move options. Failures reach the caller as exceptions, and
    // messages go to the fixture's reporter.
    return MoveToDirectoryFormat(loaded->v2, ParseDirFormat(format), {}, reporter);
  }
  // The record a move that must fail leaves on its file.
  FileOutcome FailedMove(const std::string& format) {
    try {
      Move(format);
    } catch (const FileFailure& failure) {
      return failure.status();
    }
    ADD_FAILURE() << "the move along " << format << " went through";
    return {};
  }

  test::TempDir dir;
  std::unique_ptr<test::LoadedFile> loaded;
  test::RecordingReporter reporter;
};

// The marker root is the file's own folder "In", so the levels A and B are created below it and
// "In" itself stays.
TEST_F(MoveFixture, CurrentFolderRootCreatesTheLevelsBelowTheFilesFolder) {
  Place("In/x.mp3");
  loaded->v2.artist = "A";
  loaded->v2.album = "B";
  EXPECT_EQ(Move("<Current Folder>/<Artist>/<Album>/"), dir / "In/A/B/x.mp3");
  EXPECT_EQ(test::ReadFile(dir / "In/A/B/x.mp3"), test::Frames(2));
  EXPECT_TRUE(Exists(dir / "In"));
  EXPECT_TRUE(reporter.messages.empty());
}

// "Sorted" is a literal level: it names its folder whatever the tag holds.
TEST_F(MoveFixture, LiteralLevelGivesItsFolderWhateverTheTagHolds) {
  Place("In/x.mp3");
  loaded->v2.artist = "A";
  EXPECT_EQ(Move("<Current Folder>/Sorted/<Artist>/"), dir / "In/Sorted/A/x.mp3");
}

// The old folders B and C lie below the new folder Music/A. Once the move empties them they are
// removed, and the removal stops at Music/A.
TEST_F(MoveFixture, MovingUpRemovesTheEmptiedFoldersStoppingAtTheNewFolder) {
  Place("Music/A/B/C/x.mp3");
  loaded->v2.artist = "A";
  EXPECT_EQ(Move(dir.path() + "/Music/<Artist>/"), dir / "Music/A/x.mp3");
  EXPECT_FALSE(Exists(dir / "Music/A/B"));
  EXPECT_TRUE(Exists(dir / "Music/A/x.mp3"));
}

// other.mp3 is placed first and x.mp3 last, so the move takes x.mp3. B still holds other.mp3 and
// is kept.
TEST_F(MoveFixture, AFolderThatStillHoldsFilesStays) {
  Place("Music/A/B/other.mp3");
  Place("Music/A/B/x.mp3");
  loaded->v2.artist = "A";
  EXPECT_EQ(Move(dir.path() + "/Music/<Artist>/"), dir / "Music/A/x.mp3");
  EXPECT_TRUE(Exists(dir / "Music/A/B/other.mp3"));
}

// The text "Music/AB" starts with "Music/A", but that folder lies beside the new one, not below
// it, so it stays even though it is now empty.
TEST_F(MoveFixture, AFolderBesideTheNewOneIsNotRemoved) {
  Place("Music/AB/x.mp3");
  loaded->v2.artist = "A";
  EXPECT_EQ(Move(dir.path() + "/Music/<Artist>/"), dir / "Music/A/x.mp3");
  EXPECT_TRUE(Exists(dir / "Music/AB"));
}

// The album is empty, so the "<Album>" level adds no folder and the file lands directly in
// Music/A.
TEST_F(MoveFixture, AnEmptyLevelAddsNoFolder) {
  Place("Elsewhere/x.mp3");
  loaded->v2.artist = "A";
  EXPECT_EQ(Move(dir.path() + "/Music/<Artist>/<Album>/"), dir / "Music/A/x.mp3");
}

// Empty fields for every level would put the file in the root itself: it stays where it
// is, no folder is created, and the refusal names the fields.
TEST_F(MoveFixture, ATagThatNamesNoLevelLeavesTheFileWhereItIs) {
  // Artist, album and year are all empty, so every level would be empty. The move must be refused
  // before any folder, even Music, is created, and the message lists the fields.
  const std::string path = Place("In/x.mp3");
  try {
    Move(dir.path() + "/Music/<Artist>/<Album> (<Year>)/");
    ADD_FAILURE() << "a tag that names no level was moved";
  } catch (const FileRefused& e) {
    EXPECT_STREQ(e.what(), "No artist, album or year in the tag for <Artist>, <Album>, <Year>");
  }
  EXPECT_TRUE(Exists(path));
  EXPECT_FALSE(Exists(dir / "Music"));
}

TEST_F(MoveFixture, AFileAlreadyInPlaceStays) {
  const std::string path = Place("Music/A/x.mp3");
  loaded->v2.artist = "A";
  // A file already at its target path is returned as it is, and no message is shown.
  EXPECT_EQ(Move(dir.path() + "/Music/<Artist>/"), path);
  EXPECT_TRUE(Exists(path));
  EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(MoveFixture, AnExistingTargetIsNeverReplaced) {
  test::MakeFolder(dir / "Music");
  test::MakeFolder(dir / "Music/A");
  test::WriteFile(dir / "Music/A/x.mp3", std::string("keep me"));
  const std::string path = Place("In/x.mp3");
  loaded->v2.artist = "A";
  // The target file already exists, so the failure carries EEXIST. The status text names the
  // target and uses OsErrorText for the reason, and neither file changes.
  const FileOutcome failure = FailedMove(dir.path() + "/Music/<Artist>/");
  EXPECT_EQ(failure.osError, EEXIST);
  EXPECT_EQ(failure.GetStatusText(),
            "ERROR: The file can't be moved to \"" + dir / "Music/A/x.mp3" + "\": " + OsErrorText(EEXIST));
  EXPECT_EQ(test::ReadFile(path), test::Frames(2));
  EXPECT_EQ(test::ReadFile(dir / "Music/A/x.mp3").size(), 7u);
}

TEST_F(MoveFixture, AFolderNameFromATagNeverLeavesTheRoot) {
  // Each artist holds a path separator, a dot name or a line break. Each must fail with the
  // badPath cause and with FolderPieceProblem's text, before Music is created. Place is called on
  // every turn and rewrites the file that stayed put.
  for (const std::string artist : {"AC/DC: Live?", "..", ".", "a\\b", "x\ny"}) {
    const std::string path = Place("In/x.mp3");
    loaded->v2.artist = artist;
    loaded->v2.album = "B";
    const FileOutcome failure = FailedMove(dir.path() + "/Music/<Artist>/<Album>/");
    EXPECT_EQ(failure.cause, static_cast<int>(FileCause::badPath)) << artist;
    EXPECT_EQ(failure.GetStatusText(), "ERROR: " + FolderPieceProblem(artist)) << artist;
    EXPECT_TRUE(Exists(path)) << artist;
    EXPECT_FALSE(Exists(dir / "Music")) << artist;
  }
  // FolderPieceProblem quotes the offending text in full, slash included.
  EXPECT_NE(FolderPieceProblem("AC/DC: Live?").find("\"AC/DC: Live?\""), std::string::npos);
}

TEST_F(MoveFixture, AFolderThatCannotBeCreatedFailsTheMoveNamingTheFolder) {
  const std::string path = Place("In/x.mp3");
  // A plain file named "A" stands where the first folder must go. Creating the folder fails with
  // EEXIST, and the message names that folder.
  test::WriteFile(dir / "In/A", std::string("a file where the folder would go"));
  loaded->v2.artist = "A";
  loaded->v2.album = "B";
  const FileOutcome failure = FailedMove("<Current Folder>/<Artist>/<Album>/");
  EXPECT_EQ(failure.GetStatusText(),
            "ERROR: The folder \"" + dir / "In/A" + "\" can't be created: " + OsErrorText(EEXIST));
  EXPECT_TRUE(Exists(path));
}

TEST_F(MoveFixture, AFullDiskIsTheReasonWhenNoFolderCanBeCreated) {
  // Room for the volume's own folder and the file, none for a folder.
  test::SmallVolume volume(64, 2);
  // The test is skipped, not failed, where the small volume cannot be mounted.
  if (!volume.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
  test::WriteFile(volume / "x.mp3", test::Frames(2));
  loaded = std::make_unique<test::LoadedFile>(volume / "x.mp3");
  loaded->v2.artist = "A";
  const FileOutcome failure = FailedMove("<Current Folder>/<Artist>/");
  // On a full volume the cause is diskFull, and the status text ends in "The disk is full." rather
  // than an OS error text.
  EXPECT_EQ(failure.cause, static_cast<int>(FileCause::diskFull));
  EXPECT_EQ(failure.GetStatusText(),
            "ERROR: The folder \"" + volume / "A" + "\" can't be created: The disk is full.");
  EXPECT_EQ(test::ReadFile(volume / "x.mp3"), test::Frames(2));
}

// A move that fails after it created some of its folders removes them again: a level
// name past the file system's 255 bytes (a literal level: names built from tags are cut
// shorter), a level or the file's own path past 4,096 bytes.
TEST_F(MoveFixture, AMoveThatFailsHalfWayLeavesNoFolderItCreated) {
  // Literal levels of 200 bytes from the file's folder down until the folder path has
  // `length` bytes.
  const auto levelsTo = [&](std::size_t length) {
    std::string format = "<Current Folder>/<Artist>/";
    std::size_t reached = (dir / "In/A").size();
    while (reached < length) {
      const std::size_t level = std::min<std::size_t>(200, length - reached - 1);
      format += std::string(level, 'l') + "/";
      reached += level + 1;
    }
    return format;
  };
  struct Case {
    std::string what;
    std::string format;
  };
  const Case cases[] = {
      {"a level name past 255 bytes", "<Current Folder>/<Artist>/" + std::string(300, 'n') + "/"},
      {"a level past 4,096 bytes", levelsTo(4200)},
      {"the file's path past 4,096 bytes", levelsTo(4092)},
  };
  // Place runs on every turn, so each case starts from a fresh record. Afterwards "In" must hold
  // only x.mp3, which means the A folder the failed move created has been removed.
  for (const Case& c : cases) {
    const std::string path = Place("In/x.mp3");
    loaded->v2.artist = "A";
    const FileOutcome failure = FailedMove(c.format);
    EXPECT_EQ(failure.cause, static_cast<int>(FileCause::badPath)) << c.what << ": " << failure.GetStatusText();
    EXPECT_EQ(test::ReadFile(path), test::Frames(2)) << c.what;
    EXPECT_EQ(test::FolderNames(dir / "In"), std::set<std::string>{"x.mp3"}) << c.what;
  }
}

// One folder fits, so A is created and B then fails for lack of room. A must be removed again,
// leaving only x.mp3 on the volume.
TEST_F(MoveFixture, AFullDiskHalfWayLeavesNoFolderTheMoveCreated) {
  // Room for the volume's own folder, the file and one folder more.
  test::SmallVolume volume(64, 3);
  if (!volume.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
  test::WriteFile(volume / "x.mp3", test::Frames(2));
  loaded = std::make_unique<test::LoadedFile>(volume / "x.mp3");
  loaded->v2.artist = "A";
  loaded->v2.album = "B";
  const FileOutcome failure = FailedMove("<Current Folder>/<Artist>/<Album>/");
  EXPECT_EQ(failure.cause, static_cast<int>(FileCause::diskFull));
  EXPECT_EQ(test::FolderNames(volume.path()), std::set<std::string>{"x.mp3"});
  EXPECT_EQ(test::ReadFile(volume / "x.mp3"), test::Frames(2));
}

// Whatever empty levels stand beside the marker, the levels begin in the file's folder
// (the artist is unique, so that a move to the file system's root would not meet another
// test's folder; such a stray folder is removed again).
TEST_F(MoveFixture, EmptyLevelsBesideTheMarkerKeepTheFilesFolderAsRoot) {
  // The artist takes the temporary folder's own name, so no other test's folder on the file
  // system's root can carry it.
  const std::string artist = "virelo-" + dir.path().substr(dir.path().rfind('/') + 1);
  // Each format puts an empty level after the marker, written with "/" or "\\".
  for (const std::string format : {"<Current Folder>//<Artist>/", "<Current Folder>/\\<Artist>/",
                                   "<Current Folder>\\\\<Artist>/"}) {
    Place("In/x.mp3");
    loaded->v2.artist = artist;
    EXPECT_EQ(Move(format), dir / "In/" + artist + "/x.mp3") << format;
    // Removing the moved file frees the target, so the next format's move does not meet an
    // existing file.
    RemoveFile(dir / "In/" + artist + "/x.mp3");
    // A move that wrongly went to the file system's root would leave this stray file and folder.
    // They are removed so later runs do not meet them.
    if (Exists("/" + artist + "/x.mp3")) {
      RemoveFile("/" + artist + "/x.mp3");
      RemoveFolder("/" + artist);
    }
  }
}

}  // namespace
}  // namespace virelo
