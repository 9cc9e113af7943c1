// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "model/list_columns.h"
#include "model/list_export.h"
#include "model/sort_rows.h"
#include "model/text_compare.h"

namespace virelo {
namespace {

// A few linked rows for the list tests, without any file behind them.
struct Rows {
  // One entry per file in each array; the records point into the others, and the arrays are not
  // resized after the constructor.
  std::vector<FileLocation> paths;
  std::vector<MpegHeaderTexts> mpeg;
  std::vector<FileOutcome> status;
  std::vector<ID3v1Record> v1;
  std::vector<ID3v2Record> v2;

  explicit Rows(size_t n) : paths(n), mpeg(n), status(n), v1(n), v2(n) {
    for (size_t i = 0; i < n; ++i) {
      v1[i].location = v2[i].location = &paths[i];
      v1[i].mpegHeader = v2[i].mpegHeader = &mpeg[i];
      v1[i].outcome = v2[i].outcome = &status[i];
    }
  }
  // A view in record order; sorting moves only these pointers, never the records.
  std::vector<ID3v1Record*> view1() {
    std::vector<ID3v1Record*> v;
    for (auto& r : v1) v.push_back(&r);
    return v;
  }
  std::vector<ID3v2Record*> view2() {
    std::vector<ID3v2Record*> v;
    for (auto& r : v2) v.push_back(&r);
    return v;
  }
};

template <typename Record>
std::vector<std::string> Column(const std::vector<Record*>& view, int column) {
  std::vector<std::string> texts;
  for (const Record* r : view) texts.push_back(CellText(*r, column));
  return texts;
}

TEST(ListColumns, NamesAndIndexesOfBothLists) {
  // The ID3v2.x list adds Lyrics and Picture at 22 and 23 and moves Status to 24; FindColumn is
  // exact about case, so "filename" gives -1.
  EXPECT_EQ(ColumnCount(ListKind::v1), 23);
  EXPECT_EQ(ColumnCount(ListKind::v2), 25);
  EXPECT_EQ(ColumnNames(ListKind::v1)[22], "Status");
  EXPECT_EQ(ColumnNames(ListKind::v2)[22], "Lyrics");
  EXPECT_EQ(ColumnNames(ListKind::v2)[23], "Picture");
  EXPECT_EQ(ColumnNames(ListKind::v2)[24], "Status");
  EXPECT_EQ(FindColumn(ListKind::v1, "HeaderPosition"), 11);
  EXPECT_EQ(FindColumn(ListKind::v1, "Lyrics"), -1);
  EXPECT_EQ(FindColumn(ListKind::v2, "filename"), -1);
}

TEST(ListColumns, CellTextsComeFromTheLinkedRecords) {
  Rows rows(1);
  rows.paths[0] = {"a.mp3", "/m/a.mp3"};
  rows.v1[0].title = "T";
  rows.v1[0].noTag = 1;
  rows.v2[0].genre = "(17)";
  rows.v2[0].noLyrics = 1;
  rows.v2[0].noPicture = 0;
  // The field order is not the column order: "7", the frame count, is the sixth field but column
  // 17, after frequency and mode.
  rows.mpeg[0] = {"1,234 bytes", "0 bytes", "00:03", "MPEG 1.0 Layer 3", "128 kbps", "7",
                  "44100 Hz", "Joint Stereo", "No", "No", "Yes", "None"};
  // EACCES with no reason makes the Status read "ERROR: " followed by the system's text for that
  // error.
  rows.status[0].osError = EACCES;

  const ID3v1Record& v1 = rows.v1[0];
  const ID3v2Record& v2 = rows.v2[0];
  EXPECT_EQ(CellText(v1, 0), "a.mp3");
  EXPECT_EQ(CellText(v1, 1), "T");
  EXPECT_EQ(CellText(v1, 8), "/m/a.mp3");
  // Column 9 tells whether the tag exists, in each list's own words; noTag is 1 here.
  EXPECT_EQ(CellText(v1, 9), "No ID3v1.1 Tag");
  EXPECT_EQ(CellText(v2, 9), "ID3v2.x Tag");
  EXPECT_EQ(CellText(v2, 7), "(17)");
  const std::vector<std::string> mpegColumns = {"1,234 bytes", "0 bytes",  "00:03",        "MPEG 1.0 Layer 3",
                                                "128 kbps",    "44100 Hz", "Joint Stereo", "7",
                                                "No",          "No",       "Yes",          "None"};
  for (int c = 10; c <= 21; ++c) {
    EXPECT_EQ(CellText(v1, c), mpegColumns[static_cast<size_t>(c - 10)]) << c;
    EXPECT_EQ(CellText(v2, c), mpegColumns[static_cast<size_t>(c - 10)]) << c;
  }
  // noLyrics 1 shows "No" and noPicture 0 shows "Yes".
  EXPECT_EQ(CellText(v2, 22), "No");
  EXPECT_EQ(CellText(v2, 23), "Yes");
  EXPECT_EQ(CellText(v1, 22), "ERROR: Permission denied");
  EXPECT_EQ(CellText(v2, 24), "ERROR: Permission denied");
  // Columns out of range give an empty text rather than failing; 23 is already past the ID3v1.1
  // list.
  for (int c : {-1, 23, 99}) EXPECT_EQ(CellText(v1, c), "") << c;
  for (int c : {-1, 25}) EXPECT_EQ(CellText(v2, c), "") << c;
}

TEST(SortRows, TextIsCaseInsensitiveAndDescendingReverses) {
  Rows rows(4);
  const char* names[] = {"b.mp3", "A.mp3", "c.mp3", "Émile.mp3"};
  for (size_t i = 0; i < 4; ++i) rows.paths[i].fileName = names[i];
  auto view = rows.view1();
  SortRows(view, 0, true);
  EXPECT_EQ(Column(view, 0), (std::vector<std::string>{"A.mp3", "b.mp3", "c.mp3", "Émile.mp3"}));
  SortRows(view, 0, false);
  // Émile sorts after c in both directions, so accents are not stripped for sorting; case is
  // ignored even for É and é.
  EXPECT_EQ(Column(view, 0), (std::vector<std::string>{"Émile.mp3", "c.mp3", "b.mp3", "A.mp3"}));
  EXPECT_EQ(CompareNoCase("émile", "ÉMILE"), 0);
  EXPECT_LT(CompareNoCase("abc", "ABCD"), 0);
}

TEST(SortRows, NumbersReadLikeAtoiAndFileSizeIgnoresCommas) {
  Rows rows(5);
  const char* tracks[] = {"10", "9/12", "abc", "", "2"};
  const char* sizes[] = {"1,000 bytes", "999 bytes", "12,345,678 bytes", "0 bytes", "20,000 bytes"};
  for (size_t i = 0; i < 5; ++i) {
    rows.v1[i].track = tracks[i];
    rows.mpeg[i].fileSize = sizes[i];
  }
  auto view = rows.view1();
  // Track reads its leading number: "9/12" is 9, and "abc" and "" are 0.
  SortRows(view, 6, true);
  const auto sorted = Column(view, 6);
  // "abc" and "" both read as 0 and come first, in either order.
  EXPECT_EQ(std::vector<std::string>(sorted.begin() + 2, sorted.end()), (std::vector<std::string>{"2", "9/12", "10"}));
  SortRows(view, 10, true);
  // With the commas ignored, "12,345,678 bytes" is the largest size and "999 bytes" sorts before
  // "1,000 bytes".
  EXPECT_EQ(Column(view, 10), (std::vector<std::string>{"0 bytes", "999 bytes", "1,000 bytes", "20,000 bytes",
                                                        "12,345,678 bytes"}));
  // Leading spaces are skipped, a sign is taken, the first non-digit ends the number, and overflow
  // is clamped to LONG_MAX.
  EXPECT_EQ(LeadingNumber("  -42x"), -42);
  EXPECT_EQ(LeadingNumber("99999999999999999999999"), LONG_MAX);
}

TEST(SortRows, ChainedRulesAndFilePathByFolderThenName) {
  Rows rows(4);
  struct R { const char* artist; const char* album; const char* title; const char* track; const char* path; };
  const R data[] = {{"b", "x", "1", "2", "/m/b/z.mp3"},
                    {"a", "y", "2", "1", "/m/a.mp3"},
                    {"a", "x", "3", "10", "/m/b/a.mp3"},
                    {"a", "x", "1", "9", "/m/ab.mp3"}};
  for (size_t i = 0; i < 4; ++i) {
    rows.v2[i].artist = data[i].artist;
    rows.v2[i].album = data[i].album;
    rows.v2[i].title = data[i].title;
    rows.v2[i].track = data[i].track;
    rows.paths[i].filePath = data[i].path;
  }
  auto view = rows.view2();
  SortRows(view, 2, true);  // Artist, Album, Title
  // Artist "a" comes first; within it album x has titles 3 and 1, giving 1 and 3, then album y
  // gives title 2, and artist b's title 1 comes last.
  EXPECT_EQ(Column(view, 1), (std::vector<std::string>{"1", "3", "2", "1"}));
  SortRows(view, 3, true);  // Album, then Track as a number
  // Within album x the tracks 2, 10 and 9 are compared as numbers, giving 2, 9, 10; album y's
  // track 1 follows.
  EXPECT_EQ(Column(view, 6), (std::vector<std::string>{"2", "9", "10", "1"}));
  SortRows(view, 8, true);  // the folder "/m/" before "/m/b/", then names
  EXPECT_EQ(Column(view, 8), (std::vector<std::string>{"/m/a.mp3", "/m/ab.mp3", "/m/b/a.mp3", "/m/b/z.mp3"}));
}

TEST(SortRows, FlagsPutFilesWithTheThingFirst) {
  Rows rows(3);
  rows.v2[0].noLyrics = 1;
  rows.v2[1].noLyrics = 0;
  rows.v2[2].noLyrics = 1;
  rows.v2[0].noTag = 0;
  rows.v2[1].noTag = 1;
  rows.v2[2].noTag = 0;
  auto view = rows.view2();
  // Column 22 is Lyrics: ascending puts row 1, the only row with lyrics, first; on column 9,
  // descending puts row 1, the only row without a tag, first.
  SortRows(view, 22, true);
  EXPECT_EQ(view[0], &rows.v2[1]);
  SortRows(view, 9, false);
  EXPECT_EQ(view[0], &rows.v2[1]);
}

TEST(SortRows, ColumnsWithMadeTextsSortByTheTextShown) {
  Rows rows(3);
  rows.status[1].reason = "No ID3v2.x Tag";  // "ERROR: No ID3v2.x Tag" before "OK"
  rows.paths[0].fileName = "b.mp3";
  rows.paths[2].fileName = "A.mp3";
  auto view = rows.view2();
  SortRows(view, 24, true);
  EXPECT_EQ(view[0], &rows.v2[1]);
  rows.v2[0].location = nullptr;  // a row not linked yet shows no name
  // After the Status sort the view is rows 1, 0, 2, so rows 1 and 0 tie on their empty names.
  SortRows(view, 0, true);
  EXPECT_EQ(Column(view, 0), (std::vector<std::string>{"", "", "A.mp3"}));
  EXPECT_EQ(view[0], &rows.v2[1]);  // the sort is stable
}

// The sort folds each text once per row; its order must be the one CompareRows gives, for
// every column of both lists, in both directions, with ties kept in their old order.
TEST(SortRows, SortingByKeysGivesTheOrderOfTheRowComparison) {
  // The pieces mix case pairs, accented letters, ß, numbers with commas, signs and spaces, and a
  // stray byte, so the joined texts meet each comparison rule.
  const char* pieces[] = {"", "a", "A", "b", "É", "é", "ß", "10", "9", "1,200", "-3", " 7", "x\xff", "Zz"};
  const size_t n = 240;
  Rows rows(n);
  unsigned seed = 7;
  // A fixed seed gives the same rows on every run; each pick joins two pieces chosen from
  // different bits of the state.
  const auto pick = [&] {
    seed = seed * 1103515245u + 12345u;
    const size_t count = sizeof pieces / sizeof pieces[0];
    return std::string(pieces[(seed >> 16) % count]) + pieces[(seed >> 8) % count];
  };
  for (size_t i = 0; i < n; ++i) {
    rows.paths[i].fileName = pick() + ".mp3";
    rows.paths[i].filePath = "/m/" + pick() + "/" + rows.paths[i].fileName;
    MpegHeaderTexts& m = rows.mpeg[i];
    m.fileSize = pick();
    m.headerPosition = pick();
    m.length = pick();
    m.bitrate = pick();
    m.frames = pick();
    m.mode = pick();
    // Some rows get osError 2, so the Status column holds both error and OK texts.
    rows.status[i].osError = (seed >> 4) % 3 == 0 ? 2 : 0;
    rows.v1[i].title = rows.v2[i].title = pick();
    rows.v1[i].artist = rows.v2[i].artist = pick();
    rows.v1[i].album = rows.v2[i].album = pick();
    rows.v1[i].year = rows.v2[i].year = pick();
    rows.v1[i].track = rows.v2[i].track = pick();
    rows.v1[i].genre = rows.v2[i].genre = pick();
    // Flags are drawn from the seed, so the flag columns have many ties whose order must be kept.
    rows.v1[i].noTag = rows.v2[i].noLyrics = static_cast<int>((seed >> 3) % 2);
    rows.v2[i].noTag = rows.v2[i].noPicture = static_cast<int>((seed >> 5) % 2);
  }
  for (bool ascending : {true, false}) {
    for (int column = 0; column < ColumnCount(ListKind::v2); ++column) {
      auto expected = rows.view2();
      // The reference descends with c > 0 rather than by reversing, so ties keep the view order in
      // both directions, as SortRows must.
      std::stable_sort(expected.begin(), expected.end(), [&](const ID3v2Record* a, const ID3v2Record* b) {
        const int c = CompareRows(*a, *b, column);
        return ascending ? c < 0 : c > 0;
      });
      auto sorted = rows.view2();
      SortRows(sorted, column, ascending);
      EXPECT_EQ(sorted, expected) << "ID3v2.x column " << column << (ascending ? " ascending" : " descending");
    }
    for (int column = 0; column < ColumnCount(ListKind::v1); ++column) {
      auto expected = rows.view1();
      std::stable_sort(expected.begin(), expected.end(), [&](const ID3v1Record* a, const ID3v1Record* b) {
        const int c = CompareRows(*a, *b, column);
        return ascending ? c < 0 : c > 0;
      });
      auto sorted = rows.view1();
      SortRows(sorted, column, ascending);
      EXPECT_EQ(sorted, expected) << "ID3v1.1 column " << column << (ascending ? " ascending" : " descending");
    }
  }
}

// A big list is sorted in runs that are merged, with a call between the steps; the order
// must be the one a single stable sort gives, ties included.
TEST(SortRows, SortingInStepsKeepsTheOrderOfOneStableSort) {
  const size_t n = 20000;  // more than two runs, and an odd last one
  Rows rows(n);
  for (size_t i = 0; i < n; ++i) {
    // Names repeat every 1000 rows, and every third row differs from its match only by the
    // extension's case, so there are many ties to keep in order.
    rows.paths[i].fileName = "track " + std::to_string((i * 7919) % 1000) + (i % 3 ? ".mp3" : ".MP3");
    rows.v1[i].artist = std::to_string((i * 31) % 17);
  }
  for (int column : {0, 2}) {
    for (bool ascending : {true, false}) {
      auto expected = rows.view1();
      std::stable_sort(expected.begin(), expected.end(), [&](const ID3v1Record* a, const ID3v1Record* b) {
        const int c = CompareRows(*a, *b, column);
        return ascending ? c < 0 : c > 0;
      });
      auto sorted = rows.view1();
      int calls = 0;
      // The callback runs between steps; more than four calls shows the sort was split into steps.
      SortRows(sorted, column, ascending, [&] { ++calls; });
      EXPECT_EQ(sorted, expected) << "column " << column << (ascending ? " ascending" : " descending");
      EXPECT_GT(calls, 4);
    }
  }
}

// Texts that share their first bytes (longer than the part a key holds, or ending in NUL
// bytes where another ends), over a view whose order is not the order of the records in
// memory: the sort still gives the stable order of the row comparison, and rows equal by
// the column keep the view's order, not the records'.
TEST(SortRows, TextsSharingTheirStartAndAViewOutOfMemoryOrder) {
  const std::string pieces[] = {"", "abcdefgh", "ABCDEFGHI", std::string("abcdefgh\0", 9), std::string("abc\0", 4),
                                "abc", "abcdefghij", "abcdefgh\xc3\xa9", "ABCDEFGH\xc3\x89"};
  const size_t count = sizeof pieces / sizeof pieces[0];
  // Every pair of pieces appears three times, so each title has equal rows.
  const size_t n = 3 * count * count;
  Rows rows(n);
  for (size_t i = 0; i < n; ++i) {
    const std::string title = pieces[i % count] + pieces[(i / count) % count];
    rows.v1[i].title = title;
    rows.paths[i].fileName = title + ".mp3";
    // The folder piece changes every 7 rows regardless of the title, so equal titles sit in
    // different folders.
    rows.paths[i].filePath = "/music/" + pieces[(i / 7) % count] + "/" + title + ".mp3";
  }
  std::vector<ID3v1Record*> view = rows.view1();
  // Reversing and then rotating by a third leaves the view out of memory order, so ties broken by
  // address would fail the check.
  std::reverse(view.begin(), view.end());
  std::rotate(view.begin(), view.begin() + static_cast<std::ptrdiff_t>(n / 3), view.end());
  for (int column : {kFileNameColumn, 1, kFilePathColumn}) {
    for (bool ascending : {true, false}) {
      auto expected = view;
      std::stable_sort(expected.begin(), expected.end(), [&](const ID3v1Record* a, const ID3v1Record* b) {
        const int c = CompareRows(*a, *b, column);
        return ascending ? c < 0 : c > 0;
      });
      auto sorted = view;
      SortRows(sorted, column, ascending);
      EXPECT_EQ(sorted, expected) << "column " << column << (ascending ? " ascending" : " descending");
    }
  }
}

TEST(ListExport, QuotedTabSeparatedCrLfLinesInSelectionOrder) {
  Rows rows(2);
  rows.paths[0] = {"a.mp3", "/m/a.mp3"};
  rows.paths[1] = {"b.mp3", "/m/b.mp3"};
  rows.v1[0].title = "Say \"hi\"\tnow";
  rows.v1[1].title = "";
  // The columns come in the order given, Title before FileName; quotes and tabs inside a cell are
  // kept as they are, within the quotes.
  const std::string text = BuildExportText(rows.view1(), {1, 0});
  EXPECT_EQ(text,
            "\"Title\"\t\"FileName\"\r\n"
            "\"Say \"hi\"\tnow\"\t\"a.mp3\"\r\n"
            "\"\"\t\"b.mp3\"\r\n");
  // 23 is past the ID3v1.1 columns, so the call throws; in the ID3v2.x list it is Picture, which
  // shows "Yes" for default records.
  EXPECT_THROW(BuildExportText(rows.view1(), {0, 23}), std::invalid_argument);
  EXPECT_EQ(BuildExportText(rows.view2(), {23}), "\"Picture\"\r\n\"Yes\"\r\n\"Yes\"\r\n");
}

TEST(ListExport, DefaultSelectionIsEveryColumnButStatus) {
  // Every column but Status: 22 of 23 for ID3v1.1 and 24 of 25 for ID3v2.x, ending at Picture
  // (23); 22 header cells give 21 tabs.
  EXPECT_EQ(DefaultExportColumns(false).size(), 22u);
  EXPECT_EQ(DefaultExportColumns(true).size(), 24u);
  EXPECT_EQ(DefaultExportColumns(true).back(), 23);
  Rows rows(1);
  const std::string line = BuildExportText(rows.view1(), DefaultExportColumns(false));
  const std::string header = line.substr(0, line.find("\r\n"));
  EXPECT_EQ(std::count(header.begin(), header.end(), '\t'), 21);
  EXPECT_EQ(header.find("Status"), std::string::npos);
}

}  // namespace
}  // namespace virelo
