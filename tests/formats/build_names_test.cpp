// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <stdexcept>

#include "formats/name_tagger.h"
#include "format_fixtures.h"

namespace virelo {
namespace {

using Strings = std::vector<std::string>;
using test::ParseDirFormat;
using test::ParseFormat;

// Reported when a file name format uses <Genre>; the other placeholders are still filled in.
const std::string kRenamingError = "Error in Renaming";

// Options with padTrackNumbers set to 1, plus the texts put before one- and two-digit track
// numbers. In the table, "12" with ("0", "0") becomes "012", while "150" gets no padding.
RenameOptions LeadingZeros(const std::string& one, const std::string& two) {
  RenameOptions options;
  options.padTrackNumbers = 1;
  options.padBelow10 = one;
  options.padBelow100 = two;
  return options;
}

// Tag texts for a name: Artist, Title, Album, Year, Comment, Track, Genre.
struct Tag {
  // Trailing fields default to empty, so a case can give only artist and title. The row with noTag
  // 1 expects an empty name from both record types even though artist and title are set.
  Tag(std::string artist, std::string title, std::string album = "", std::string year = "",
      std::string comment = "", std::string track = "", std::string genre = "", int noTag = 0)
      : artist(std::move(artist)), title(std::move(title)), album(std::move(album)),
        year(std::move(year)), comment(std::move(comment)), track(std::move(track)),
        genre(std::move(genre)), noTag(noTag) {}
  std::string artist, title, album, year, comment, track, genre;
  int noTag;
};

// Copies the same texts into either record type, so one Tag checks ID3v1Record and ID3v2Record
// side by side; location is not set here.
template <typename Record>
Record RecordOf(const Tag& tag) {
  Record record;
  record.artist = tag.artist;
  record.title = tag.title;
  record.album = tag.album;
  record.year = tag.year;
  record.comment = tag.comment;
  record.track = tag.track;
  record.genre = tag.genre;
  record.noTag = tag.noTag;
  return record;
}

// v1 and v2 may differ: track "0" with padding gives "T.mp3" for the ID3v1.1 record but "00 -
// T.mp3" for the ID3v2 one.
struct FilenameCase {
  std::string format;
  Tag tag;
  RenameOptions options;
  std::string v1;  // BuildFilename of the ID3v1.1 record
  std::string v2;  // BuildFilename of the ID3v2 record
  friend void PrintTo(const FilenameCase& c, std::ostream* os) {
    *os << c.format << " -> " << c.v1 << " / " << c.v2;
  }
};

class BuildFilenameTable : public ::testing::TestWithParam<FilenameCase> {};

// Both records come from one row, and a file name format without <Genre> must report nothing.
TEST_P(BuildFilenameTable, BuildsTheNameFromTheTag) {
  const FilenameCase& c = GetParam();
  test::RecordingReporter reporter;
  NameTagger worker(reporter);
  worker.fileFormat = ParseFormat(c.format);
  EXPECT_EQ(worker.BuildFilename(RecordOf<ID3v1Record>(c.tag), c.options), c.v1);
  EXPECT_EQ(worker.BuildFilename(RecordOf<ID3v2Record>(c.tag), c.options), c.v2);
  EXPECT_TRUE(reporter.messages.empty());
}

// 300 bytes, past the 239-byte limit on a built name.
const std::string kLong(300, 'a');

// An empty placeholder takes its separator with it ("Bar.mp3"), and surrounding whitespace is
// trimmed ("Foo -", "Foo - Bar"). An empty result gets no ".mp3". With 237 'a' the two-byte "é"
// still fits in 239 bytes; with 238 it would be split, so it is dropped whole.
INSTANTIATE_TEST_SUITE_P(
    Table, BuildFilenameTable,
    ::testing::Values(
        FilenameCase{"<Artist> - <Title>", {"Foo", "Bar"}, {}, "Foo - Bar.mp3", "Foo - Bar.mp3"},
        FilenameCase{"<Artist> - <Title>", {"", "Bar"}, {}, "Bar.mp3", "Bar.mp3"},
        FilenameCase{"<Artist> - <Title>", {"Foo", ""}, {}, "Foo -.mp3", "Foo -.mp3"},
        FilenameCase{"<Artist> - <Title>", {"Foo  ", "Bar\t"}, {}, "Foo - Bar.mp3", "Foo - Bar.mp3"},
        FilenameCase{"<Artist> - <Title>", {"", ""}, {}, "", ""},
        FilenameCase{"<Artist> - <Title>", {"Foo", "Bar", "", "", "", "", "", 1}, {}, "", ""},
        FilenameCase{"<Ignore> - <Title>", {"Foo", "Bar"}, {}, "Bar.mp3", "Bar.mp3"},
        FilenameCase{"(<Track>) <Title> [live]", {"", "Bar", "", "", "", "3"}, {},
                     "(3) Bar [live].mp3", "(3) Bar [live].mp3"},
        FilenameCase{"<Year> - <Album> - <Comment>", {"", "", "Al", "2001", "note"}, {},
                     "2001 - Al - note.mp3", "2001 - Al - note.mp3"},
        // Leading zeros: "0" before 1 to 9, nothing before 10 to 99.
        FilenameCase{"<Track> - <Title>", {"", "T", "", "", "", "3"}, LeadingZeros("0", ""),
                     "03 - T.mp3", "03 - T.mp3"},
        FilenameCase{"<Track> - <Title>", {"", "T", "", "", "", "12"}, LeadingZeros("0", ""),
                     "12 - T.mp3", "12 - T.mp3"},
        FilenameCase{"<Track> - <Title>", {"", "T", "", "", "", "12"}, LeadingZeros("0", "0"),
                     "012 - T.mp3", "012 - T.mp3"},
        FilenameCase{"<Track> - <Title>", {"", "T", "", "", "", "150"}, LeadingZeros("0", "0"),
                     "150 - T.mp3", "150 - T.mp3"},
        FilenameCase{"<Track> - <Title>", {"", "T", "", "", "", "0"}, LeadingZeros("0", ""),
                     "T.mp3", "00 - T.mp3"},
        FilenameCase{"<Track> - <Title>", {"", "T", "", "", "", ""}, LeadingZeros("0", ""), "T.mp3",
                     "T.mp3"},
        // An ID3v2 track "3/12" becomes its number with leading text, stays as it is without.
        FilenameCase{"<Track> - <Title>", {"", "T", "", "", "", "3/12"}, LeadingZeros("0", ""),
                     "03/12 - T.mp3", "03 - T.mp3"},
        FilenameCase{"<Track> - <Title>", {"", "T", "", "", "", "3/12 "}, {}, "3/12  - T.mp3",
                     "3/12 - T.mp3"},
        // The built part is cut to 239 bytes, never inside a character.
        FilenameCase{"<Title>", {"", kLong}, {}, std::string(239, 'a') + ".mp3",
                     std::string(239, 'a') + ".mp3"},
        FilenameCase{"<Title>", {"", std::string(237, 'a') + "é"}, {},
                     std::string(237, 'a') + "é.mp3", std::string(237, 'a') + "é.mp3"},
        FilenameCase{"<Title>", {"", std::string(238, 'a') + "é"}, {},
                     std::string(238, 'a') + ".mp3", std::string(238, 'a') + ".mp3"}));

// <Genre> is not allowed in a file name. It is reported once, and the genre is dropped along with
// its separator, leaving "Bar.mp3".
TEST(BuildFilename, GenreShowsTheRenamingErrorAndTheRestIsBuilt) {
  test::RecordingReporter reporter;
  NameTagger worker(reporter);
  worker.fileFormat = ParseFormat("<Genre> - <Title>");
  EXPECT_EQ(worker.BuildFilename(RecordOf<ID3v2Record>(Tag("", "Bar", "", "", "", "", "Rock")), {}),
            "Bar.mp3");
  EXPECT_EQ(reporter.messages, Strings{kRenamingError});
}

// Unlike in file names, <Genre> is filled in for a folder ("Rock - Foo"). A level whose
// placeholders are all empty gives "" rather than "[] ", trailing spaces are trimmed ("CD 07"),
// and an over-long name is cut to 239 bytes.
TEST(BuildFolderName, LiteralLevelsGenreAndLimits) {
  test::RecordingReporter reporter;
  NameTagger worker(reporter);
  const ID3v1Record v1 = RecordOf<ID3v1Record>(Tag("Foo", "T", "", "", "", "7", "Rock"));
  // A ParsedFormat with only folderName set is a plain literal level and comes back unchanged.
  ParsedFormat sorted;
  sorted.folderName = "Sorted";
  EXPECT_EQ(worker.BuildFolderName(sorted, v1, {}), "Sorted");
  EXPECT_EQ(worker.BuildFolderName(ParseFormat("<Genre> - <Artist>"), v1, {}), "Rock - Foo");
  EXPECT_EQ(worker.BuildFolderName(ParseFormat("[<Album>] "), v1, {}), "");
  EXPECT_EQ(worker.BuildFolderName(ParseFormat("CD <Track> "), v1, LeadingZeros("0", "")),
            "CD 07");
  const ID3v2Record v2 = RecordOf<ID3v2Record>(Tag(kLong + " ", ""));
  EXPECT_EQ(worker.BuildFolderName(ParseFormat("<Artist>"), v2, {}), std::string(239, 'a'));
  EXPECT_TRUE(reporter.messages.empty());
}

// The first entry is the root: the file's own folder for a relative format, or "" for "/". One
// entry per level follows, with "" where the album is empty. An absolute root like "/Music/Rock/"
// is split into "Music" and "Rock".
TEST(BuildFolderList, RootPiecesThenOneNamePerLevel) {
  test::RecordingReporter reporter;
  NameTagger worker(reporter);
  // The first field is the file name and the second its path. The record only points at this
  // object, so changing filePath below affects the next call.
  FileLocation file{"x.mp3", "/home/u/In/x.mp3"};
  ID3v2Record record = RecordOf<ID3v2Record>(Tag("A", ""));
  record.location = &file;
  EXPECT_EQ(worker.BuildFolderList(ParseDirFormat("<Current Folder>/<Artist>/<Album>"), record, {}),
            (Strings{"/home/u/In/", "A", ""}));
  EXPECT_EQ(worker.BuildFolderList(ParseDirFormat("/Music/Rock/<Artist>"), record, {}),
            (Strings{"", "Music", "Rock", "A"}));
  EXPECT_EQ(worker.BuildFolderList(ParseDirFormat("/<Artist>"), record, {}),
            (Strings{"", "A"}));
  EXPECT_EQ(worker.BuildFolderList(ParseDirFormat("Sorted/<Artist>"), record, {}),
            (Strings{"/home/u/In/", "Sorted", "A"}));
  // Without a folder in the path the levels would land below the file system's root.
  file.filePath = "x.mp3";
  EXPECT_THROW(worker.BuildFolderList(ParseDirFormat("<Artist>"), record, {}),
               std::invalid_argument);
}

}  // namespace
}  // namespace virelo
