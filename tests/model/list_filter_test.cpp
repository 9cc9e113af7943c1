// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/filter_texts.h"
#include "model/list_filter.h"
#include "model/search_fold.h"

namespace virelo {
namespace {

// Three linked files in a workspace, without any file behind them.
struct FilterRows {
  // Owns every per-file array; the records below hold pointers into it, so the fixture is used in
  // place.
  Workspace ws;

  FilterRows() {
    // The arrays are sized before the addresses of their elements are taken below.
    ws.ResizeRecords(3);
    for (size_t i = 0; i < 3; ++i) {
      // Both tag records of a file share one location, MPEG header and outcome, so a change there
      // shows in both lists.
      ws.id3v1Records[i].location = ws.id3v2Records[i].location = &ws.locations[i];
      ws.id3v1Records[i].mpegHeader = ws.id3v2Records[i].mpegHeader = &ws.mpegHeaders[i];
      ws.id3v1Records[i].outcome = ws.id3v2Records[i].outcome = &ws.outcomes[i];
      // The rows start in record order, so row i is file i in both lists.
      ws.id3v1Rows.push_back(&ws.id3v1Records[i]);
      ws.id3v2Rows.push_back(&ws.id3v2Records[i]);
    }
    // Row 0 alone has an album and the "ABC Band" artist, row 2 has "abc" only in its file name,
    // and row 1 carries the accented texts for the folding cases.
    Set(0, "01 one.mp3", "Two Words Song", "ABC Band", "Alpha");
    Set(1, "02 two.mp3", "Café del Mar", "Beyoncé", "");
    Set(2, "abc.mp3", "", "xyz", "");
    // Only row 0 has a length, so "3:45" matches row 0 alone when it is read as a word.
    ws.mpegHeaders[0].length = "3:45";
    // A reason makes row 1's Status an error, which status:error picks out and status:OK leaves
    // out.
    ws.outcomes[1].reason = "The file could not be opened";
    // Without an ID3v1.1 tag every field of row 2 counts as missing in that list, so
    // missing:artist gives {2} for ID3v1.1 but {} for ID3v2.x.
    ws.id3v1Records[2].noTag = 1;
    ws.id3v2Records[0].noPicture = 1;
    ws.id3v2Records[1].noLyrics = 1;
  }

  // Writes the same texts into both tags and puts the file under /music/, so the file name and
  // path cells hold the name as well.
  void Set(size_t i, const char* name, const char* title, const char* artist, const char* album) {
    ws.locations[i] = {name, std::string("/music/") + name};
    ws.id3v1Records[i].title = title;
    ws.id3v1Records[i].artist = artist;
    ws.id3v1Records[i].album = album;
    ws.id3v2Records[i].title = title;
    ws.id3v2Records[i].artist = artist;
    ws.id3v2Records[i].album = album;
  }
};

// rows lists the expected matches in ascending order, as MatchingRows returns them; malformed says
// whether the parser rejects the text.
struct FilterCase {
  const char* text;
  ListKind list;
  std::vector<int> rows;
  bool malformed;
};

TEST(ListFilter, AnswersWhichRowsMatchTheTypedText) {
  // Worked case: "abc" finds row 0 by its artist and row 2 by its file name; "abc band" needs both
  // words, so only row 0; "bandalpha" matches nothing, so words are not matched across two
  // columns.
  const std::vector<FilterCase> cases = {
      {"", ListKind::v1, {0, 1, 2}, false},
      {"   ", ListKind::v1, {0, 1, 2}, false},
      // Plain words: in any column, all of them.
      {"abc", ListKind::v1, {0, 2}, false},
      {"abc band", ListKind::v1, {0}, false},
      {"bandalpha", ListKind::v1, {}, false},
      // column:word, the column named as its header without regard to case.
      {"artist:abc", ListKind::v1, {0}, false},
      {"ARTIST:Abc", ListKind::v1, {0}, false},
      {"filename:abc", ListKind::v1, {2}, false},
      {"title:\"two words\"", ListKind::v1, {0}, false},
      {"\"words song\"", ListKind::v1, {0}, false},
      {"\"song two\"", ListKind::v1, {}, false},
      // A time is a word, not a column.
      {"3:45", ListKind::v1, {0}, false},
      // Exclusions.
      {"-abc", ListKind::v1, {1}, false},
      {"-artist:abc", ListKind::v1, {1, 2}, false},
      {"abc -artist:abc", ListKind::v1, {2}, false},
      {"-missing:title", ListKind::v1, {0, 1}, false},
      // Missing fields: empty, or no tag of the list at all.
      {"missing:title", ListKind::v1, {2}, false},
      {"missing:album", ListKind::v1, {1, 2}, false},
      {"missing:artist", ListKind::v1, {2}, false},
      {"missing:artist", ListKind::v2, {}, false},
      {"missing:picture", ListKind::v2, {0}, false},
      {"missing:Lyrics", ListKind::v2, {1}, false},
      // Status.
      {"status:error", ListKind::v1, {1}, false},
      {"status:OK", ListKind::v2, {0, 2}, false},
      // Case and accents folded on both sides.
      {"beyonce", ListKind::v1, {1}, false},
      {"BEYONCÉ", ListKind::v1, {1}, false},
      {"title:CAFE", ListKind::v2, {1}, false},
      // Still being typed: adds nothing yet.
      {"artist:", ListKind::v1, {0, 1, 2}, false},
      {"-", ListKind::v1, {0, 1, 2}, false},
      // Malformed: the filter narrows nothing.
      {"foo:bar", ListKind::v1, {0, 1, 2}, true},
      {"abc lyrics:yes", ListKind::v1, {0, 1, 2}, true},
      {"missing:foo", ListKind::v1, {0, 1, 2}, true},
      {"title:\"two words", ListKind::v1, {0, 1, 2}, true},
      {"status:maybe", ListKind::v1, {0, 1, 2}, true},
  };
  FilterRows rows;
  FilterTexts v1;
  FilterTexts v2;
  // Each list's texts are built once from the fixture and shared by every case of that list.
  v1.Build(rows.ws, ListKind::v1);
  v2.Build(rows.ws, ListKind::v2);
  for (const FilterCase& c : cases) {
    const ListFilter filter = ParseListFilter(c.text, c.list);
    const FilterTexts& texts = c.list == ListKind::v1 ? v1 : v2;
    // A malformed filter is expected to match every row, so the malformed flag is checked on its
    // own.
    EXPECT_EQ(texts.MatchingRows(filter), c.rows) << c.text;
    EXPECT_EQ(filter.malformed(), c.malformed) << c.text << ": " << filter.error;
  }
}

TEST(ListFilter, MessagesSayWhatIsWrong) {
  EXPECT_NE(ParseListFilter("foo:bar", ListKind::v1).error.find("\"foo\" is not a column"), std::string::npos);
  // lyrics is a column only of the ID3v2.x list, so in ID3v1.1 it is an error whose message
  // contains "Status.", and in ID3v2.x it gives no error.
  EXPECT_NE(ParseListFilter("lyrics:yes", ListKind::v1).error.find("Status."), std::string::npos);
  EXPECT_EQ(ParseListFilter("lyrics:yes", ListKind::v2).error, "");
  EXPECT_NE(ParseListFilter("a \"b", ListKind::v1).error.find("quotation mark"), std::string::npos);
}

TEST(ListFilter, RefreshedRowIsMatchedByItsNewTexts) {
  FilterRows rows;
  FilterTexts texts;
  texts.Build(rows.ws, ListKind::v2);
  const ListFilter filter = ParseListFilter("artist:new", ListKind::v2);
  EXPECT_EQ(texts.MatchingRows(filter), std::vector<int>{});
  rows.ws.id3v2Records[1].artist = "New Artist";
  rows.ws.id3v2Records[1].noLyrics = 0;
  // Only row 1's texts are rebuilt; before this call the stored texts still held the old artist,
  // so the filter matched nothing.
  texts.Refresh(rows.ws, ListKind::v2, 1);
  EXPECT_EQ(texts.MatchingRows(filter), std::vector<int>{1});
  // The other rows keep their texts.
  EXPECT_EQ(texts.MatchingRows(ParseListFilter("abc", ListKind::v2)), (std::vector<int>{0, 2}));
  // Row 1 now has lyrics, so no row lacks them.
  EXPECT_EQ(texts.MatchingRows(ParseListFilter("missing:lyrics", ListKind::v2)), std::vector<int>{});
  // With rows 0 and 2 as the only candidates, row 1's match is not returned.
  EXPECT_EQ(texts.MatchingRows(filter, {0, 2}), std::vector<int>{});
}

// A sorted view is folded row by row all the same, also a row whose record lies outside
// the workspace's arrays.
TEST(ListFilter, RowsOfASortedViewKeepTheirNumbers) {
  FilterRows rows;
  ID3v1Record outside = rows.ws.id3v1Records[0];
  outside.artist = "outside abc";
  // The view holds record 2, a copy that is not in the arrays, then records 0 and 1; results are
  // positions in this view.
  rows.ws.id3v1Rows = {&rows.ws.id3v1Records[2], &outside, &rows.ws.id3v1Records[0], &rows.ws.id3v1Records[1]};
  FilterTexts texts;
  texts.Build(rows.ws, ListKind::v1);
  EXPECT_EQ(texts.MatchingRows(ParseListFilter("abc", ListKind::v1)), (std::vector<int>{0, 1, 2}));
  // Record 2's artist is "xyz", so only the copy (view row 1) and record 0 (view row 2) match.
  EXPECT_EQ(texts.MatchingRows(ParseListFilter("artist:abc", ListKind::v1)), (std::vector<int>{1, 2}));
  EXPECT_EQ(texts.MatchingRows(ParseListFilter("beyonce", ListKind::v1)), std::vector<int>{3});
}

TEST(SearchFold, FoldsCaseAndAccentsAndKeepsStrayBytesApart) {
  // "ß" folds to "ss" and the ligature to "fi"; a lone high byte is neither read as an accented
  // letter, nor dropped, nor turned into the byte \xff.
  EXPECT_EQ(SearchFolded("Beyoncé ÅNGSTRÖM"), "beyonce angstrom");
  EXPECT_EQ(SearchFolded("Straße"), "strasse");
  EXPECT_EQ(SearchFolded("ﬁne"), "fine");
  const std::string stray = SearchFolded("a\xe9z");
  EXPECT_EQ(stray.find('\xff'), std::string::npos);
  EXPECT_NE(stray, SearchFolded("aéz"));
  EXPECT_NE(stray, "aez");
}

}  // namespace
}  // namespace virelo
