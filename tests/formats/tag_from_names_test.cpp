// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "codecs/id3v1_file.h"
#include "codecs/id3v2.h"
#include "format_fixtures.h"
#include "formats/name_tagger.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using Strings = std::vector<std::string>;
using test::ParseDirFormat;
using test::ParseFormat;

// The exact text the reporter receives once for each <Genre> placeholder, in both TagID3v1 and
// TagID3v2, as the genre test checks.
const std::string kTaggingError = "Error in custom format tagging";

// Title, Artist, Album, Year, Comment, Track of a tag read.
template <typename TagFields>
Strings Fields(const TagFields& r) {
  // Genre is left out, so a v1 read and a v2 read give vectors of the same six fields in the same
  // order, and one expectation can be compared with either.
  return {r.title, r.artist, r.album, r.year, r.comment, r.track};
}

Strings ReadV1(const std::string& path) {
  return Fields(ID3v1File::Read(path));
}

Strings ReadV2(const std::string& path) {
  return Fields(ReadID3v2(path));
}

// kOldV1Fields is kOldV1 as Fields reads it back, with 5 in the track place, so a case whose name
// fits no field expects exactly this vector.
const test::Id3v1Fields kOldV1{"T0", "A0", "B0", "1999", "C0", 5, 12};
const Strings kOldV1Fields{"T0", "A0", "B0", "1999", "C0", "5"};

struct NameTagCase {
  std::string format;
  std::string name;
  // Fields the name gives replace the old ones, and every other field keeps its kOldV1 text.
  Strings v1;  // the ID3v1.1 fields afterwards (the file starts with kOldV1)
  friend void PrintTo(const NameTagCase& c, std::ostream* os) { *os << c.format << " on " << c.name; }
};

class TagFromFilenameV1Table : public ::testing::TestWithParam<NameTagCase> {};

// fileFormat must be set before SplitFilename, which cuts the name by that format into the values
// TagID3v1 then writes.
TEST_P(TagFromFilenameV1Table, WritesTheValuesTheNameGives) {
  const NameTagCase& c = GetParam();
  test::TempDir dir;
  const std::string path = dir / "x.mp3";
  test::WriteMp3WithV1(path, kOldV1);
  test::RecordingReporter reporter;
  NameTagger worker(reporter);
  worker.fileFormat = ParseFormat(c.format);
  worker.SplitFilename(c.name);
  worker.TagID3v1(NameSource::filename, path);
  EXPECT_EQ(ReadV1(path), c.v1);
  EXPECT_TRUE(reporter.messages.empty());
}

// Worked cases: "07" is written to the v1 track as 7, "12abc" keeps its leading digits 12, "abc"
// has none so the track stays 5, and <Ignore> swallows "01" without touching any field.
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

// A <Genre> placeholder is not written but reported, once per occurrence, while the other
// placeholders of the same format are still written to both tag versions.
TEST(TagFromFilename, GenreShowsTheTaggingErrorAndTheOtherFieldsAreWritten) {
  test::TempDir dir;
  const std::string v1Path = dir / "v1.mp3";
  const std::string v2Path = dir / "v2.mp3";
  test::WriteMp3WithV1(v1Path, kOldV1);
  test::WriteMp3WithV2(v2Path, {{"TCON", "Jazz"}});
  test::RecordingReporter reporter;
  NameTagger worker(reporter);
  worker.fileFormat = ParseFormat("<Genre> - <Title> - <Genre>");
  worker.SplitFilename("Rock - Song - Pop");
  worker.TagID3v1(NameSource::filename, v1Path);
  // Two messages, because the format holds <Genre> twice.
  EXPECT_EQ(reporter.messages, (Strings{kTaggingError, kTaggingError}));
  EXPECT_EQ(ReadV1(v1Path)[0], "Song");

  // Cleared so that the v2 call's messages are counted on their own.
  reporter.messages.clear();
  worker.TagID3v2(NameSource::filename, v2Path);
  EXPECT_EQ(reporter.messages, (Strings{kTaggingError, kTaggingError}));
  const ID3v2Values record = ReadID3v2(v2Path);
  EXPECT_EQ(record.title, "Song");
  // The v2 genre keeps the "Jazz" the file started with.
  EXPECT_EQ(record.genre, "Jazz");
}

// Between "07. " and "- " the name "07. - Bar" holds nothing, so Artist is cut as an empty value.
TEST(TagFromFilename, V2KeepsTheTrackTextAndAnEmptyValueChangesNothing) {
  test::TempDir dir;
  const std::string path = dir / "x.mp3";
  test::WriteMp3WithV2(path, {{"TIT2", "Old"}, {"TPE1", "Old Artist"}, {"TRCK", "1"}});
  test::RecordingReporter reporter;
  NameTagger worker(reporter);
  worker.fileFormat = ParseFormat("<Track>. <Artist>- <Title>");
  worker.SplitFilename("07. - Bar");
  // The rest of the test relies on this split, so it stops here if the split differs.
  ASSERT_EQ(worker.cutValues, (Strings{"07", "", "Bar"}));
  worker.TagID3v2(NameSource::filename, path);
  // v2 keeps the track text "07" as written, the empty artist leaves "Old Artist", and the fields
  // the file never had stay empty.
  EXPECT_EQ(ReadV2(path), (Strings{"Bar", "Old Artist", "", "", "", "07"}));
}

// The file holds only audio frames, with no tag of either version.
TEST(TagFromFilename, V2GivesAFileWithoutTagOneAndLeavesUnfittingNamesAlone) {
  test::TempDir dir;
  const std::string path = dir / "x.mp3";
  test::WriteFile(path, test::Frames(4));
  test::RecordingReporter reporter;
  NameTagger worker(reporter);
  worker.fileFormat = ParseFormat("<Artist> - <Title>");
  worker.SplitFilename("no separator");
  worker.TagID3v2(NameSource::filename, path);
  // A name that does not fit leaves the file byte for byte as it was and adds no tag.
  EXPECT_EQ(test::ReadFile(path), test::Frames(4));

  // Splitting again on the same worker replaces the values cut before, and a fitting name now
  // gives the file an ID3v2 tag.
  worker.SplitFilename("Foo - Bar");
  worker.TagID3v2(NameSource::filename, path);
  EXPECT_EQ(ReadV2(path), (Strings{"Bar", "Foo", "", "", "", ""}));
}

// Both tags of a file as other programs read them: the ID3v1.1 fields (Title, Artist,
// Album, Year, Comment, Track) from its last 128 bytes, then TIT2, TPE1, TALB and TRCK as
// mutagen reads them, each line joined with "|".
std::string TagsAsOthersReadThem(const std::string& path) {
  // The script cuts each ID3v1.1 field at its first NUL and decodes it as Latin-1, gives the track
  // byte only when the byte before it is zero, reads the v2 frames with load_v1=False so the v1
  // tag cannot stand in for them, and prints an empty text for a missing frame; with 2>&1, any
  // Python error becomes part of the output and fails the comparison.
  return test::ShellOutput(
      "PYTHONIOENCODING=utf-8 /usr/bin/python3 -c 'import sys\n"
      "from mutagen.id3 import ID3\n"
      "d = open(sys.argv[1], \"rb\").read()[-128:]\n"
      "f = lambda a, b: d[a:b].split(b\"\\0\")[0].decode(\"latin-1\")\n"
      "print(\"|\".join([f(3, 33), f(33, 63), f(63, 93), f(93, 97), f(97, 125), str(d[126]) if d[125] == 0 else \"\"]))\n"
      "t = ID3(sys.argv[1], load_v1=False)\n"
      "print(\"|\".join(str(t.get(k, \"\")) for k in (\"TIT2\", \"TPE1\", \"TALB\", \"TRCK\")))' '" +
      path + "' 2>&1");
}

// What the values cut from a name do to each tag version: the same, but for what a
// version can hold.
struct VersionDecisionCase {
  // Printed as the name of the case.
  std::string why;
  std::string format;
  std::string name;
  std::string v1;  // the ID3v1.1 fields afterwards (the file starts with kOldV1)
  std::string v2;  // TIT2, TPE1, TALB and TRCK afterwards (the file starts with kOldV2)
  friend void PrintTo(const VersionDecisionCase& c, std::ostream* os) { *os << c.why; }
};

// kOldV2 has no TALB, so the album place is empty in every v2 expectation.
const std::vector<test::Id3v2Frame> kOldV2{{"TIT2", "Old"}, {"TPE1", "Old Artist"}, {"TRCK", "1"}};

class VersionDecisionTable : public ::testing::TestWithParam<VersionDecisionCase> {};

TEST_P(VersionDecisionTable, BothTagVersionsTakeTheValuesAlike) {
  const VersionDecisionCase& c = GetParam();
  test::TempDir dir;
  const std::string path = dir / "x.mp3";
  // One file carries both tags, so each write has to leave the other version readable.
  test::WriteFile(path, test::Concat({test::Id3v2Tag(kOldV2), test::Frames(4), test::Id3v1Tag(kOldV1)}));
  test::RecordingReporter reporter;
  NameTagger worker(reporter);
  worker.fileFormat = ParseFormat(c.format);
  worker.SplitFilename(c.name);
  worker.TagID3v1(NameSource::filename, path);
  // v2 is written after v1 into the same file, and both must then read as expected.
  worker.TagID3v2(NameSource::filename, path);
  EXPECT_EQ(TagsAsOthersReadThem(path), c.v1 + "\n" + c.v2 + "\n");
  EXPECT_TRUE(reporter.messages.empty());
}

// "300" does not fit the single ID3v1.1 track byte, so v1 keeps 5 while v2 takes "300"; "00" and
// "abc" leave both tracks unchanged.
INSTANTIATE_TEST_SUITE_P(
    Table, VersionDecisionTable,
    ::testing::Values(
        VersionDecisionCase{"an empty value says nothing about its field, which keeps its text",
                            "<Track>. <Artist>- <Title>", "07. - Bar", "Bar|A0|B0|1999|C0|7",
                            "Bar|Old Artist||07"},
        VersionDecisionCase{"a track is the digits the value starts with", "<Track> - <Title>",
                            "12abc - X", "X|A0|B0|1999|C0|12", "X|Old Artist||12"},
        VersionDecisionCase{"a value without a track number leaves the track", "<Track> - <Title>",
                            "abc - X", "X|A0|B0|1999|C0|5", "X|Old Artist||1"},
        VersionDecisionCase{"track 0 is no track", "<Track> - <Title>", "00 - X",
                            "X|A0|B0|1999|C0|5", "X|Old Artist||1"},
        VersionDecisionCase{"a track beyond the ID3v1.1 byte leaves that track alone",
                            "<Track> - <Title>", "300 - X", "X|A0|B0|1999|C0|5", "X|Old Artist||300"}));

// The file carries valid tags of both versions, and only its name keeps either write out.
TEST(TagFromNames, NeitherVersionWritesIntoAFileNotNamedMp3) {
  test::TempDir dir;
  const std::string path = dir / "x.wav";
  const test::Bytes bytes = test::Concat({test::Id3v2Tag(kOldV2), test::Frames(4), test::Id3v1Tag(kOldV1)});
  test::WriteFile(path, bytes);
  test::RecordingReporter reporter;
  NameTagger worker(reporter);
  worker.fileFormat = ParseFormat("<Artist> - <Title>");
  worker.SplitFilename("Foo - Bar");
  worker.TagID3v1(NameSource::filename, path);
  worker.TagID3v2(NameSource::filename, path);
  // Neither tag write changed a single byte.
  EXPECT_EQ(test::ReadFile(path), bytes);
}

struct FolderTagCase {
  // The part of the path after the temporary folder is cut into the values by the levels of the
  // format.
  std::string dirFormat;  // "$" stands for the temporary folder
  // Used only by "<Current Folder>"; "$" stands for the temporary folder here as well.
  std::string loadedFolder;
  std::string file;  // below the temporary folder
  // The v2 fields afterwards, in Fields order; the file starts with a TIT2 "Old" frame only.
  Strings v2;
  friend void PrintTo(const FolderTagCase& c, std::ostream* os) { *os << c.dirFormat << " on " << c.file; }
};

// Only the first '$' is replaced, and text without one comes back unchanged: "$/In" under root
// "/tmp/r" gives "/tmp/r/In", and "" stays "".
std::string Expand(std::string text, const std::string& root) {
  if (const auto at = text.find('$'); at != std::string::npos) text.replace(at, 1, root);
  return text;
}

class TagFromFoldersTable : public ::testing::TestWithParam<FolderTagCase> {};

TEST_P(TagFromFoldersTable, WritesTheValuesOfTheFoldersBelowTheRoot) {
  const FolderTagCase& c = GetParam();
  test::TempDir dir;
  const std::string path = dir / c.file;
  // Creates every folder above the file, outer first: "Music/Foo/2001 - Bar/x.mp3" makes Music,
  // then Music/Foo, then Music/Foo/2001 - Bar.
  for (auto slash = c.file.find('/'); slash != std::string::npos; slash = c.file.find('/', slash + 1))
    test::MakeFolder(dir / c.file.substr(0, slash));
  test::WriteMp3WithV1(path, kOldV1);
  // Puts a v2 tag holding only TIT2 "Old" in front of the v1 file, so the file carries both
  // versions.
  test::WriteFile(path, test::Concat({test::Id3v2Tag({{"TIT2", "Old"}}), test::ReadFile(path)}));

  test::RecordingReporter reporter;
  NameTagger worker(reporter);
  worker.dirFormat = ParseDirFormat(Expand(c.dirFormat, dir.path()));
  worker.loadedFolder = Expand(c.loadedFolder, dir.path());
  // SplitFolders must run before the tag write, which takes the values it cut from the file's
  // path.
  worker.SplitFolders(path);
  worker.TagID3v2(NameSource::folders, path);
  EXPECT_EQ(ReadV2(path), c.v2);

  // The same folders give the ID3v1.1 tag the same values.
  worker.TagID3v1(NameSource::folders, path);
  // The v1 expectation starts from the v2 one: a field the folders left empty, and the untouched
  // title "Old", keep their kOldV1 text, so the first case gives {"T0", "Foo", "Bar", "2001",
  // "C0", "5"}.
  Strings v1 = c.v2;
  for (std::size_t i = 0; i < v1.size(); ++i)
    if (v1[i].empty() || v1[i] == "Old") v1[i] = kOldV1Fields[i];
  EXPECT_EQ(ReadV1(path), v1);
  EXPECT_TRUE(reporter.messages.empty());
}

// When the root does not match, or the file lies directly in the loaded folder, no level matches
// and only the old title remains.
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

// The format is built by hand: a root ending in "/", then a level holding only the literal folder
// name "Sorted", then an "<Artist>" level.
TEST(TagFromFolders, LiteralFirstLevelTakesUpItsFolder) {
  test::TempDir dir;
  test::MakeFolder(dir / "Sorted");
  test::MakeFolder(dir / "Sorted/Foo");
  const std::string path = dir / "Sorted/Foo/x.mp3";
  test::WriteMp3WithV2(path, {{"TIT2", "Old"}});
  test::RecordingReporter reporter;
  NameTagger worker(reporter);
  ParsedFormat sorted;
  sorted.folderName = "Sorted";
  worker.dirFormat.root = dir.path() + "/";
  worker.dirFormat.levels = {sorted, ParseFormat("<Artist>")};
  worker.SplitFolders(path);
  // The literal level still takes up the "Sorted" folder, so "Foo" lines up with the "<Artist>"
  // level.
  EXPECT_EQ(worker.folderNames, (Strings{"Sorted", "Foo"}));
  worker.TagID3v2(NameSource::folders, path);
  EXPECT_EQ(ReadV2(path), (Strings{"Old", "Foo", "", "", "", ""}));
}

}  // namespace
}  // namespace virelo
