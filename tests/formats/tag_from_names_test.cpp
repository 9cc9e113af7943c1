// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "codecs/id3v1_file.h"
#include "codecs/id3v2.h"
#include "format_fixtures.h"
#include "formats/fid3lib.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using Strings = std::vector<std::string>;
using test::ParsedDirFormat;
using test::ParsedFormat;

const std::string kTaggingError = "Error in custom format tagging";

// Title, Artist, Album, Year, Comment, Track of a tag read.
template <typename TagFields>
Strings Fields(const TagFields& r) {
  return {r.szTitle, r.szArtist, r.szAlbum, r.szYear, r.szComment, r.szTrack};
}

Strings ReadV1(const std::string& path) {
  return Fields(ID3v1File::Read(path));
}

Strings ReadV2(const std::string& path) {
  return Fields(ReadID3v2(path));
}

const test::Id3v1Fields kOldV1{"T0", "A0", "B0", "1999", "C0", 5, 12};
const Strings kOldV1Fields{"T0", "A0", "B0", "1999", "C0", "5"};

struct NameTagCase {
  std::string format;
  std::string name;
  Strings v1;  // the ID3v1.1 fields afterwards (the file starts with kOldV1)
  friend void PrintTo(const NameTagCase& c, std::ostream* os) { *os << c.format << " on " << c.name; }
};

class TagFromFilenameV1Table : public ::testing::TestWithParam<NameTagCase> {};

TEST_P(TagFromFilenameV1Table, WritesTheValuesTheNameGives) {
  const NameTagCase& c = GetParam();
  test::TempDir dir;
  const std::string path = dir / "x.mp3";
  test::WriteMp3WithV1(path, kOldV1);
  test::RecordingReporter reporter;
  cfid3lib worker(reporter);
  worker.m_fileFormat = ParsedFormat(c.format);
  worker.SplitFilename(c.name);
  worker.TagFromFilenameV1(path);
  EXPECT_EQ(ReadV1(path), c.v1);
  EXPECT_TRUE(reporter.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, TagFromFilenameV1Table,
    ::testing::Values(
        NameTagCase{"<Track>. <Artist> - <Title>", "07. Foo - Bar",
                    {"Bar", "Foo", "B0", "1999", "C0", "7"}},
        // The name does not fit: no separator ". ", or the prefix "[" missing.
        NameTagCase{"<Track>. <Artist> - <Title>", "Foo - Bar", kOldV1Fields},
        NameTagCase{"[<Artist>] <Title>", "Artist Title", kOldV1Fields},
        NameTagCase{"<Ignore> - <Artist> - <Title>", "01 - Foo - Bar",
                    {"Bar", "Foo", "B0", "1999", "C0", "5"}},
        NameTagCase{"<Track> - <Title>", "abc - X", {"X", "A0", "B0", "1999", "C0", "5"}},
        NameTagCase{"<Track> - <Title>", "12abc - X", {"X", "A0", "B0", "1999", "C0", "12"}},
        NameTagCase{"<Year> - <Album> (<Comment>)", "2001 - Bar (Live)",
                    {"T0", "A0", "Bar", "2001", "Live", "5"}},
        NameTagCase{"<Title>", "Élan vital", {"Élan vital", "A0", "B0", "1999", "C0", "5"}}));

TEST(TagFromFilename, GenreShowsTheTaggingErrorAndTheOtherFieldsAreWritten) {
  test::TempDir dir;
  const std::string v1Path = dir / "v1.mp3";
  const std::string v2Path = dir / "v2.mp3";
  test::WriteMp3WithV1(v1Path, kOldV1);
  test::WriteMp3WithV2(v2Path, {{"TCON", "Jazz"}});
  test::RecordingReporter reporter;
  cfid3lib worker(reporter);
  worker.m_fileFormat = ParsedFormat("<Genre> - <Title> - <Genre>");
  worker.SplitFilename("Rock - Song - Pop");
  worker.TagFromFilenameV1(v1Path);
  EXPECT_EQ(reporter.messages, (Strings{kTaggingError, kTaggingError}));
  EXPECT_EQ(ReadV1(v1Path)[0], "Song");

  reporter.messages.clear();
  worker.TagFromFilenameV2(v2Path);
  EXPECT_EQ(reporter.messages, (Strings{kTaggingError, kTaggingError}));
  const ID3v2Values record = ReadID3v2(v2Path);
  EXPECT_EQ(record.szTitle, "Song");
  EXPECT_EQ(record.szGenre, "Jazz");
}

TEST(TagFromFilename, V2KeepsTheTrackTextAndAnEmptyValueChangesNothing) {
  test::TempDir dir;
  const std::string path = dir / "x.mp3";
  test::WriteMp3WithV2(path, {{"TIT2", "Old"}, {"TPE1", "Old Artist"}, {"TRCK", "1"}});
  test::RecordingReporter reporter;
  cfid3lib worker(reporter);
  worker.m_fileFormat = ParsedFormat("<Track>. <Artist>- <Title>");
  worker.SplitFilename("07. - Bar");
  ASSERT_EQ(worker.m_listValues, (Strings{"07", "", "Bar"}));
  worker.TagFromFilenameV2(path);
  EXPECT_EQ(ReadV2(path), (Strings{"Bar", "Old Artist", "", "", "", "07"}));
}

TEST(TagFromFilename, V2GivesAFileWithoutTagOneAndLeavesUnfittingNamesAlone) {
  test::TempDir dir;
  const std::string path = dir / "x.mp3";
  test::WriteFile(path, test::Frames(4));
  test::RecordingReporter reporter;
  cfid3lib worker(reporter);
  worker.m_fileFormat = ParsedFormat("<Artist> - <Title>");
  worker.SplitFilename("no separator");
  worker.TagFromFilenameV2(path);
  EXPECT_EQ(test::ReadFile(path), test::Frames(4));

  worker.SplitFilename("Foo - Bar");
  worker.TagFromFilenameV2(path);
  EXPECT_EQ(ReadV2(path), (Strings{"Bar", "Foo", "", "", "", ""}));
}

struct FolderTagCase {
  std::string dirFormat;  // "$" stands for the temporary folder
  std::string loadedFolder;
  std::string file;  // below the temporary folder
  Strings v2;
  friend void PrintTo(const FolderTagCase& c, std::ostream* os) { *os << c.dirFormat << " on " << c.file; }
};

std::string Expand(std::string text, const std::string& root) {
  if (const auto at = text.find('$'); at != std::string::npos) text.replace(at, 1, root);
  return text;
}

class TagFromFoldersTable : public ::testing::TestWithParam<FolderTagCase> {};

TEST_P(TagFromFoldersTable, WritesTheValuesOfTheFoldersBelowTheRoot) {
  const FolderTagCase& c = GetParam();
  test::TempDir dir;
  const std::string path = dir / c.file;
  for (auto slash = c.file.find('/'); slash != std::string::npos; slash = c.file.find('/', slash + 1))
    test::MakeFolder(dir / c.file.substr(0, slash));
  test::WriteMp3WithV1(path, kOldV1);
  test::WriteFile(path, test::Concat({test::Id3v2Tag({{"TIT2", "Old"}}), test::ReadFile(path)}));

  test::RecordingReporter reporter;
  cfid3lib worker(reporter);
  worker.m_dirFormat = ParsedDirFormat(Expand(c.dirFormat, dir.path()));
  worker.m_strLoadedFolder = Expand(c.loadedFolder, dir.path());
  worker.SplitFolders(path);
  worker.TagFromFoldersV2(path);
  EXPECT_EQ(ReadV2(path), c.v2);

  // The same folders give the ID3v1.1 tag the same values.
  worker.TagFromFoldersV1(path);
  Strings v1 = c.v2;
  for (std::size_t i = 0; i < v1.size(); ++i)
    if (v1[i].empty() || v1[i] == "Old") v1[i] = kOldV1Fields[i];
  EXPECT_EQ(ReadV1(path), v1);
  EXPECT_TRUE(reporter.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, TagFromFoldersTable,
    ::testing::Values(
        FolderTagCase{"$/Music/<Artist>/<Year> - <Album>", "", "Music/Foo/2001 - Bar/x.mp3",
                      {"Old", "Foo", "Bar", "2001", "", ""}},
        // A literal level after a placeholder level takes up its folder and writes nothing.
        FolderTagCase{"$/Music/<Artist>/Sorted/<Year> - <Album>", "",
                      "Music/Foo/Other/2001 - Bar/x.mp3", {"Old", "Foo", "Bar", "2001", "", ""}},
        // The root's letter case counts.
        FolderTagCase{"$/Music/<Artist>", "", "music/Foo/x.mp3", {"Old", "", "", "", "", ""}},
        FolderTagCase{"$/Music/<Artist>/<Year> - <Album>", "", "Other/Foo/2001 - Bar/x.mp3",
                      {"Old", "", "", "", "", ""}},
        // Folders deeper than the last level are ignored.
        FolderTagCase{"$/Music/<Artist>", "", "Music/Foo/Deeper/x.mp3",
                      {"Old", "Foo", "", "", "", ""}},
        // "<Current Folder>": the folders between the loaded folder and the file.
        FolderTagCase{"<Current Folder>/<Artist>/<Year> - <Album>", "$/In",
                      "In/Foo/2001 - Bar/x.mp3", {"Old", "Foo", "Bar", "2001", "", ""}},
        FolderTagCase{"<Current Folder>/<Artist>", "$/In", "In/x.mp3",
                      {"Old", "", "", "", "", ""}}));

TEST(TagFromFolders, LiteralFirstLevelTakesUpItsFolder) {
  test::TempDir dir;
  test::MakeFolder(dir / "Sorted");
  test::MakeFolder(dir / "Sorted/Foo");
  const std::string path = dir / "Sorted/Foo/x.mp3";
  test::WriteMp3WithV2(path, {{"TIT2", "Old"}});
  test::RecordingReporter reporter;
  cfid3lib worker(reporter);
  CParsedFormat sorted;
  sorted.m_strFolderName = "Sorted";
  worker.m_dirFormat.m_strRoot = dir.path() + "/";
  worker.m_dirFormat.m_listLevels = {sorted, ParsedFormat("<Artist>")};
  worker.SplitFolders(path);
  EXPECT_EQ(worker.m_listFolders, (Strings{"Sorted", "Foo"}));
  worker.TagFromFoldersV2(path);
  EXPECT_EQ(ReadV2(path), (Strings{"Old", "Foo", "", "", "", ""}));
}

}  // namespace
}  // namespace virelo
