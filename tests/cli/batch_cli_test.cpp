// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/file_error.h"
#include "platform/file_system.h"
#include "support/cli_runner.h"
#include "support/fat_volume.h"
#include "support/mp3_builder.h"
#include "support/small_volume.h"
#include "support/tag_builder.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::Bytes;
using test::Concat;
using test::TempDir;

Bytes WithV1(const std::string& title, const std::string& artist) {
  test::Id3v1Fields shape;
  shape.title = title;
  shape.artist = artist;
  return Concat({test::Frames(2), test::Id3v1Tag(shape)});
}

// An ID3v2.3 tag of exactly `total` bytes: one text frame, the rest padding.
Bytes Id3v2TagOfSize(int total) {
  const int framed = static_cast<int>(test::Id3v2Tag({{"TIT2", "x"}}).size());
  return test::Id3v2Tag({{"TIT2", "x"}}, 3, total - framed);
}

bool Exists(const std::string& path) {
  FileStatus status;
  return GetFileStatus(path, status) == 0;
}

std::string LastLine(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text.substr(text.rfind('\n') + 1);
}

class BatchCli : public ::testing::Test {
 protected:
  TempDir home;
  std::string music = home / "music";
  void SetUp() override { test::MakeFolder(music); }
  std::string At(const std::string& name) const { return music + "/" + name; }
};

TEST_F(BatchCli, RenameReportsEachFailedFileAndTheStatusLine) {
  test::WriteFile(At("a.mp3"), WithV1("Bar", "Foo"));
  test::WriteFile(At("b.mp3"), test::Frames(2));

  const test::CliRun run = test::RunCli(home.path(), {"rename", "--format", "<Artist> - <Title>", music});

  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_TRUE(Exists(At("Foo - Bar.mp3")));
  EXPECT_TRUE(Exists(At("b.mp3")));
  EXPECT_EQ(run.err, At("b.mp3") + "\tERROR: No ID3v1.1 Tag\nStatus: Renamed using Filename Format 1 of 2 Files\n");
}

TEST_F(BatchCli, RenameOfFilesWithoutTheTagSaysWhyAndEndsWithACompleteStatusLine) {
  test::WriteFile(At("a.mp3"), WithV1("Bar", "Foo"));  // an ID3v1.1 tag, no ID3v2 tag

  const test::CliRun run = test::RunCli(home.path(), {"rename", "--tag", "v2", "--format", "<Title>", music});

  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_TRUE(Exists(At("a.mp3")));
  EXPECT_EQ(run.err, At("a.mp3") + "\tERROR: No ID3v2.x Tag\nStatus: Renamed using Filename Format 0 of 1 Files\n");
}

TEST_F(BatchCli, WriteWithAFormatThatDoesNotSuitTheTagSaysSoOnceAndExitsTwo) {
  test::WriteFile(At("Foo - Rock.mp3"), WithV1("Bar", "Foo"));
  test::WriteFile(At("Baz - Pop.mp3"), WithV1("Bar", "Baz"));
  const Bytes before = test::ReadFile(At("Foo - Rock.mp3"));

  const test::CliRun run =
      test::RunCli(home.path(), {"write", "--tag", "v2", "--format", "<Artist> - <Genre>", music});

  EXPECT_EQ(run.exitCode, 2) << run.err;
  EXPECT_EQ(run.err, "Error in custom format tagging\n");
  EXPECT_EQ(test::ReadFile(At("Foo - Rock.mp3")), before);
}

TEST_F(BatchCli, RenameRefusesAMissingOrInvalidFormatBeforeTouchingAFile) {
  test::WriteFile(At("a.mp3"), WithV1("Bar", "Foo"));

  EXPECT_EQ(test::RunCli(home.path(), {"rename", music}).exitCode, 2);
  const test::CliRun bad = test::RunCli(home.path(), {"rename", "--format", "<Artist> - <Nope>", music});
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_FALSE(bad.err.empty());
  EXPECT_TRUE(Exists(At("a.mp3")));
}

TEST_F(BatchCli, MkdirsAndCleanNamesMoveAndRenameTheFiles) {
  test::WriteFile(At("THE_BEST.MP3"), WithV1("Bar", "Foo"));

  const test::CliRun moved = test::RunCli(home.path(), {"mkdirs", "--dir-format", "<Current Folder>/<Artist>/", music});
  EXPECT_EQ(moved.exitCode, 0) << moved.err;
  EXPECT_EQ(moved.err, "Status: Created Directories 1 of 1 Files\n");
  ASSERT_TRUE(Exists(At("Foo/THE_BEST.MP3")));

  const test::CliRun cleaned = test::RunCli(home.path(), {"clean-names", music + "/Foo"});
  EXPECT_EQ(cleaned.exitCode, 0) << cleaned.err;
  EXPECT_TRUE(Exists(At("Foo/The Best.mp3")));
  EXPECT_EQ(LastLine(cleaned.err), "Status: Cleaned Filename 1 of 1 Files");
}

// A file that is not moved fails the run, and its line names the folder; control
// characters from the tags or the file names reach the terminal escaped.
TEST_F(BatchCli, MkdirsFailsEachFileNotMovedAndPrintsNoControlCharacter) {
  test::WriteFile(At("a.mp3"), WithV1("Bar", "Foo"));
  test::WriteFile(At("b.mp3"), WithV1("\x1b[2J\rX\x07\x9b", "Foo"));  // ESC, CR, BEL, C1 CSI
  test::WriteFile(At("c\x1b.mp3"), WithV1("x:y", "Foo"));

  const test::CliRun run = test::RunCli(home.path(), {"mkdirs", "--dir-format", "<Current Folder>/<Title>/", music});

  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_TRUE(Exists(At("Bar/a.mp3")));
  EXPECT_TRUE(Exists(At("b.mp3")));
  const std::string refused = "\" can't be created: a file or folder name can't contain any of the following "
                              "\\/:*?<>|\" or a control character\n";
  EXPECT_NE(run.err.find(At("b.mp3") + "\tERROR: The folder \"\\x1B[2J\\x0DX\\x07\\u009B" + refused),
            std::string::npos) << run.err;
  EXPECT_NE(run.err.find(At("c\\x1B.mp3") + "\tERROR: The folder \"x:y" + refused), std::string::npos) << run.err;
  EXPECT_EQ(LastLine(run.err), "Status: Created Directories 1 of 3 Files");
  EXPECT_EQ(run.err.find_first_of("\x1b\r\x07"), std::string::npos);
  EXPECT_EQ(run.err.find("\xc2\x9b"), std::string::npos);
}

TEST_F(BatchCli, CaseThenCopyTheChosenFieldsIntoID3v2) {
  test::WriteFile(At("a.mp3"), WithV1("the_beatles%20-%20let it be", "MC HAMMER"));

  EXPECT_EQ(test::RunCli(home.path(), {"case", music}).exitCode, 0);
  const test::CliRun copy = test::RunCli(home.path(), {"copy", "--to", "v2", "--fields", "title", music});
  EXPECT_EQ(copy.exitCode, 0) << copy.err;
  EXPECT_EQ(copy.err, "Status: Copied Tags 1 of 1 Files\n");

  const test::CliRun list = test::RunCli(home.path(), {"list", "--tag", "v2", "--columns", "Title,Artist", music});
  EXPECT_NE(list.out.find("\"The Beatles - Let It Be\"\t\"\""), std::string::npos) << list.out;

  EXPECT_EQ(test::RunCli(home.path(), {"copy", music}).exitCode, 2);
  EXPECT_EQ(test::RunCli(home.path(), {"copy", "--to", "v2", "--fields", "title,mood", music}).exitCode, 2);
}

TEST_F(BatchCli, RemoveByTagAndTheCleaningCommandsChangeTheBytes) {
  const Bytes audio = test::Frames(3);
  test::WriteFile(At("a.mp3"), Concat({Id3v2TagOfSize(2048), audio, WithV1("t", "a")}));

  const test::CliRun v2 = test::RunCli(home.path(), {"remove", "--tag", "v2", music});
  EXPECT_EQ(v2.exitCode, 0) << v2.err;
  EXPECT_EQ(v2.err, "Status: Removed All Tags 1 of 1 Files\n");
  EXPECT_EQ(test::ReadFile(At("a.mp3")), Concat({audio, WithV1("t", "a")}));

  EXPECT_EQ(test::RunCli(home.path(), {"remove-non-id3", music}).exitCode, 0);
  EXPECT_EQ(test::RunCli(home.path(), {"clean-v1", music}).exitCode, 0);
  EXPECT_EQ(test::RunCli(home.path(), {"remove", music}).exitCode, 0);
  EXPECT_EQ(test::ReadFile(At("a.mp3")), Concat({audio, test::Frames(2)}));
}

// A tag whose size cannot be trusted is never cut by its size: the file stays as it was
// and its line says why.
TEST_F(BatchCli, RemoveRefusesTagsWhoseSizeCannotBeTrusted) {
  const Bytes audio = test::Frames(30);
  Bytes ape = test::ApeTag("Title", "Ape", false);
  ape[ape.size() - 32 + 13] = 0x28;  // the footer claims 10 KiB more than the tag holds
  const Bytes badApe = Concat({audio, ape, test::Id3v1TagWithTitle("t")});
  Bytes tag = Id3v2TagOfSize(200);
  tag[8] = 0x07;  // the tag claims 1000 bytes: the first audio frames lie inside that
  tag[9] = 0x5E;
  const Bytes badId3v2 = Concat({tag, audio});
  test::WriteFile(At("ape.mp3"), badApe);
  test::WriteFile(At("id3v2.mp3"), badId3v2);

  const test::CliRun nonId3 = test::RunCli(home.path(), {"remove-non-id3", At("ape.mp3")});
  EXPECT_EQ(nonId3.exitCode, 1);
  EXPECT_EQ(nonId3.err, At("ape.mp3") + "\tERROR: The APE tag is damaged; nothing was removed\nStatus: Removed All Non-ID3 Tags 0 of 1 Files\n");
  EXPECT_EQ(test::ReadFile(At("ape.mp3")), badApe);

  const test::CliRun v2 = test::RunCli(home.path(), {"remove", "--tag", "v2", At("id3v2.mp3")});
  EXPECT_EQ(v2.exitCode, 1);
  EXPECT_EQ(v2.err, At("id3v2.mp3") + "\tERROR: The ID3v2 tag's size reaches into the audio; nothing was removed\nStatus: Removed All Tags 0 of 1 Files\n");
  EXPECT_EQ(test::ReadFile(At("id3v2.mp3")), badId3v2);
}

// A memory card: FAT has no hard links, no RENAME_NOREPLACE through FUSE, and ignores
// letter case. Names that change only in case are renamed, and so are the others; a
// deleted file goes into the card's own trash.
TEST_F(BatchCli, CleanNamesRenameAndDeleteWorkOnFat) {
  test::FatVolume fat;
  if (!fat.mounted()) GTEST_SKIP() << fat.whyNotMounted();
  test::WriteFile(fat / "lower case.mp3", test::Frames(1));
  test::WriteFile(fat / "x.mp3", WithV1("Song One", "Foo"));
  test::WriteFile(fat / "song two.mp3", WithV1("Song Two", "Foo"));

  const test::CliRun clean = test::RunCli(home.path(), {"clean-names", fat / "lower case.mp3"});
  EXPECT_EQ(clean.exitCode, 0) << clean.err;
  const test::CliRun rename =
      test::RunCli(home.path(), {"rename", "--format", "<Title>", fat / "x.mp3", fat / "song two.mp3"});
  EXPECT_EQ(rename.exitCode, 0) << rename.err;

  EXPECT_EQ(test::FolderNames(fat.path()), (std::set<std::string>{"Lower Case.mp3", "Song One.mp3", "Song Two.mp3"}));
  EXPECT_EQ(test::ReadFile(fat / "Song Two.mp3"), WithV1("Song Two", "Foo"));

  const test::CliRun del = test::RunCli(home.path(), {"delete", "--yes", fat / "Song Two.mp3"});
  EXPECT_EQ(del.exitCode, 0) << del.err;
  const std::string trash = fat / (".Trash-" + std::to_string(::getuid()));
  EXPECT_EQ(test::ReadFile(trash + "/files/Song Two.mp3"), WithV1("Song Two", "Foo"));
  EXPECT_EQ(test::FolderNames(trash + "/info"), std::set<std::string>{"Song Two.mp3.trashinfo"});
}

TEST_F(BatchCli, DeleteNeedsYesAndMovesTheFilesIntoTheUsersTrash) {
  test::WriteFile(At("a b.mp3"), test::Frames(1));
  test::WriteFile(home / "elsewhere.mp3", test::Frames(1));

  const test::CliRun refused = test::RunCli(home.path(), {"delete", music});
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_TRUE(Exists(At("a b.mp3")));

  const test::CliRun run = test::RunCli(home.path(), {"delete", "--yes", music});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "Status: 0 Files\n");
  EXPECT_FALSE(Exists(At("a b.mp3")));
  const std::string trash = home / ".local/share/Trash";
  EXPECT_TRUE(Exists(trash + "/files/a b.mp3"));
  const Bytes info = test::ReadFile(trash + "/info/a b.mp3.trashinfo");
  const std::string text(info.begin(), info.end());
  EXPECT_EQ(text.rfind("[Trash Info]\nPath=" + music + "/a%20b.mp3\nDeletionDate=", 0), 0u) << text;

  // A second file of the same name gets a name of its own in the trash.
  test::WriteFile(At("a b.mp3"), test::Frames(2));
  EXPECT_EQ(test::RunCli(home.path(), {"delete", "--yes", music}).exitCode, 0);
  EXPECT_TRUE(Exists(trash + "/files/a b.2.mp3"));
  EXPECT_TRUE(Exists(trash + "/info/a b.2.mp3.trashinfo"));
}

// A file on another disk goes into that disk's own trash, by a rename: its trashinfo
// records the path from the top of the mount. Where no trash can be used there, the file
// stays and its Status says why.
TEST_F(BatchCli, DeleteMovesAFileOnAnotherFileSystemIntoThatDisksTrash) {
  test::SmallVolume volume(256);
  if (!volume.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
  test::MakeFolder(volume / "album");
  test::WriteFile(volume / "album/a b.mp3", test::Frames(1));

  const test::CliRun run = test::RunCli(home.path(), {"delete", "--yes", volume / "album"});

  EXPECT_EQ(run.exitCode, 0) << run.err;
  const std::string trash = volume / (".Trash-" + std::to_string(::getuid()));
  EXPECT_EQ(test::ReadFile(trash + "/files/a b.mp3"), test::Frames(1));
  const Bytes info = test::ReadFile(trash + "/info/a b.mp3.trashinfo");
  const std::string text(info.begin(), info.end());
  EXPECT_EQ(text.rfind("[Trash Info]\nPath=album/a%20b.mp3\nDeletionDate=", 0), 0u) << text;
  EXPECT_EQ(test::FolderNames(volume / "album"), std::set<std::string>{});
  EXPECT_FALSE(Exists(home / ".local/share/Trash/files/a b.mp3"));

  // A link in the place of the disk's trash could send the file anywhere: refused.
  test::WriteFile(volume / "album/c.mp3", test::Frames(2));
  std::filesystem::rename(trash, volume / "elsewhere");
  std::filesystem::create_directory_symlink(volume / "elsewhere", trash);
  const test::CliRun refused = test::RunCli(home.path(), {"delete", "--yes", volume / "album"});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.err, volume / "album/c.mp3" + "\tERROR: No trash can be used on the file system at \"" +
                             volume.path() + "\": \"" + trash + "\" is a symbolic link\nStatus: 1 Files\n");
  EXPECT_EQ(test::ReadFile(volume / "album/c.mp3"), test::Frames(2));
  EXPECT_EQ(test::FolderNames(volume / "elsewhere/info"), std::set<std::string>{"a b.mp3.trashinfo"});
}

// A file a command could not apply to is left as it was, gets its own line on stderr,
// is left out of the count, and makes the exit code say that some file was not done:
// tagging from a name the format does not fit, renaming from a tag without the format's
// field.
TEST_F(BatchCli, FilesACommandCouldNotApplyToAreNamedAndNotCounted) {
  test::WriteFile(At("01 - Ann Lee - First.mp3"), test::Frames(2));
  test::WriteFile(At("Ann Lee - Second.mp3"), test::Frames(2));

  const test::CliRun write =
      test::RunCli(home.path(), {"write", "--format", "<Track> - <Artist> - <Title>", music});

  EXPECT_EQ(write.exitCode, 1) << write.err;
  EXPECT_EQ(test::ReadFile(At("Ann Lee - Second.mp3")), test::Frames(2));
  EXPECT_EQ(write.err, At("Ann Lee - Second.mp3") +
                           "\tERROR: The file name does not match the format\n"
                           "Status: Tagged using Filename Format 1 of 2 Files\n");

  const test::CliRun rename = test::RunCli(home.path(), {"rename", "--format", "<Album>", music});

  EXPECT_EQ(rename.exitCode, 1) << rename.err;
  EXPECT_TRUE(Exists(At("01 - Ann Lee - First.mp3")));
  EXPECT_EQ(rename.err, At("01 - Ann Lee - First.mp3") + "\tERROR: No album in the tag for <Album>\n" +
                            At("Ann Lee - Second.mp3") + "\tERROR: No ID3v1.1 Tag\n"
                            "Status: Renamed using Filename Format 0 of 2 Files\n");
}

// A file done with a note is done: its line says what was kept, the exit code is 0.
TEST_F(BatchCli, CopyNamesAKeptFieldAndCountsTheFileAsDone) {
  test::Id3v1Fields v1;
  v1.title = "Fairuz ?????";
  test::WriteFile(At("a.mp3"), Concat({test::Id3v2Tag({{"TIT2", "Fairuz فيروز"}}), test::Frames(2), test::Id3v1Tag(v1)}));

  const test::CliRun run = test::RunCli(home.path(), {"copy", "--to", "v2", "--fields", "title", music});

  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, At("a.mp3") + "\tOK: Title kept, the ID3v1.1 text is its ID3v1.1 rendering\n"
                                   "Status: Copied Tags 1 of 1 Files\n");
}

}  // namespace
}  // namespace virelo
