// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "formats/dir_format_parser.h"
#include "formats/name_tagger.h"
#include "formats/filename_format_parser.h"
#include "format_fixtures.h"
#include "recording_reporter.h"

namespace virelo {
namespace {

using Strings = std::vector<std::string>;

using test::ParseFormat;

// One split: the filename format, the name to split, and the values expected in placeholder order.
// The values are empty when the name does not fit the format.
struct SplitCase {
  std::string format;
  std::string name;
  Strings values;
  friend void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.format << " on " << c.name; }
};

class SplitFilenameTable : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitFilenameTable, CutsTheNameAtTheFirstOccurrenceOfEachSeparator) {
  const SplitCase& c = GetParam();
  test::RecordingReporter reporter;
  NameTagger worker(reporter);
  worker.fileFormat = ParseFormat(c.format);
  // Starting with a stale value checks that SplitFilename replaces cutValues, and leaves it empty
  // on a mismatch, rather than appending.
  worker.cutValues = {"stale"};
  worker.SplitFilename(c.name);
  EXPECT_EQ(worker.cutValues, c.values);
}

// The name is cut at the first occurrence of each separator, and the last placeholder takes the
// rest: "A - B - C" gives "B - C". Spaces next to a separator are dropped and spaces at the name's
// ends are kept: " Foo  -  Bar " gives " Foo" and "Bar ". A missing separator, prefix or suffix
// gives no values, and so does a name shorter than its suffix.
INSTANTIATE_TEST_SUITE_P(
    Table, SplitFilenameTable,
    ::testing::Values(
        SplitCase{"<Artist> - <Title>", "A - B - C", {"A", "B - C"}},
        SplitCase{"<Artist> - <Title>", " Foo  -  Bar ", {" Foo", "Bar "}},
        SplitCase{"<Track>. <Artist> - <Title>", "07. Foo - Bar", {"07", "Foo", "Bar"}},
        SplitCase{"<Track>. <Artist> - <Title>", "Foo - Bar", {}},
        SplitCase{"<Ignore> - <Artist> - <Title>", "01 - Foo - Bar", {"01", "Foo", "Bar"}},
        SplitCase{"[<Artist>] <Title>", "[Foo] Bar", {"Foo", "Bar"}},
        SplitCase{"[<Artist>] <Title>", "Artist Title", {}},
        SplitCase{"<Title> (live)", "Song (live)", {"Song"}},
        SplitCase{"<Title> (live)", "Song", {}},
        SplitCase{"<Title> - suffix", "x", {}},
        SplitCase{"<Title>", "  Whole name  ", {"  Whole name  "}},
        SplitCase{"<Artist> - <Title>", "Élan - Ça va", {"Élan", "Ça va"}}));

// One folder split: the directory format, the folder that was loaded, the file's path, and the
// folder names expected below the root.
struct FoldersCase {
  std::string dirFormat;
  std::string loadedFolder;
  std::string path;
  Strings folders;
  friend void PrintTo(const FoldersCase& c, std::ostream* os) { *os << c.dirFormat << " on " << c.path; }
};

class SplitFoldersTable : public ::testing::TestWithParam<FoldersCase> {};

TEST_P(SplitFoldersTable, NamesTheFoldersBelowTheRoot) {
  const FoldersCase& c = GetParam();
  test::RecordingReporter reporter;
  DirFormatParser parse(c.dirFormat, reporter);
  ASSERT_TRUE(parse.Parse());
  NameTagger worker(reporter);
  worker.dirFormat = parse.parsed;
  worker.loadedFolder = c.loadedFolder;
  // The stale entry checks that SplitFolders replaces the list instead of adding to it.
  worker.folderNames = {"stale"};
  worker.SplitFolders(c.path);
  EXPECT_EQ(worker.folderNames, c.folders);
}

// Every folder between the root and the file is named, even beyond the format's levels: one
// "<Artist>" level still yields "Foo" and "Bar". A trailing space is trimmed from a folder name.
// The root must match from the path's start, with the same letter case and ending at a folder
// boundary, so "/Mus" does not match "/Music". "<Current Folder>" matches the loaded folder with
// or without its trailing slash. An empty loaded folder matches nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, SplitFoldersTable,
    ::testing::Values(
        FoldersCase{"/Music/<Artist>", "", "/Music/Foo/Bar/x.mp3", {"Foo", "Bar"}},
        FoldersCase{"/Music/<Artist>", "", "/Music/Foo /x.mp3", {"Foo"}},
        FoldersCase{"/Music/<Artist>", "", "/Music/x.mp3", {}},
        FoldersCase{"/Music/<Artist>", "", "/Other/Foo/x.mp3", {}},
        // The root's letter case counts.
        FoldersCase{"/Music/<Artist>", "", "/music/Foo/x.mp3", {}},
        // The root ends at a folder boundary.
        FoldersCase{"/Mus/<Artist>", "", "/Music/Foo/x.mp3", {}},
        FoldersCase{"/Music/<Artist>", "", "/Other/Music/Foo/x.mp3", {}},
        FoldersCase{"/<Artist>", "", "/a/b/x.mp3", {"a", "b"}},
        // "<Current Folder>" is matched against the loaded folder.
        FoldersCase{"<Current Folder>/<Artist>/<Year> - <Album>", "/home/u/In",
                    "/home/u/In/Foo/2001 - Bar/x.mp3", {"Foo", "2001 - Bar"}},
        FoldersCase{"<Current Folder>/<Artist>", "/home/u/In/", "/home/u/In/Foo/x.mp3", {"Foo"}},
        FoldersCase{"<Current Folder>/<Artist>", "/home/u/In", "/home/u/In/x.mp3", {}},
        FoldersCase{"<Current Folder>/<Artist>", "/home/u/In", "/home/u/Inbox/Foo/x.mp3", {}},
        FoldersCase{"<Current Folder>/<Artist>", "", "/home/u/In/Foo/x.mp3", {}}));

}  // namespace
}  // namespace virelo
