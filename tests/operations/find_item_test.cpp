// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "operations/find_item.h"
#include "ops_fixture.h"

namespace virelo {
namespace {

// Rows: two "Song.mp3" in different folders around a "song.mp3" and an "Other.mp3".
const std::vector<std::string> kRows = {"/m/a/Song.mp3", "/m/b/song.mp3", "/m/a/Other.mp3", "/m/b/Song.mp3",
                                        "/m/\xC3\x89lan.mp3"};

struct FindCase {
  const char* text;
  int start;
  FindMatch match;
  int expected;
};

TEST(FindItem, ExactThenPrefixFromTheStartRowRoundToTheTop) {
  Workspace ws;
  test::FillWorkspace(ws, kRows);
  const FindCase cases[] = {
      {"Song.mp3", 0, FindMatch::exact, 0},
      {"Song.mp3", 1, FindMatch::exact, 3},       // rows from the start row first
      {"Song.mp3", 4, FindMatch::exact, 0},       // then round from the top
      {"/m/b/song.mp3", 2, FindMatch::exact, 1},  // a full path matches too
      {"SONG.mp3", 0, FindMatch::exact, -1},      // exact means letter case counts
      {"SONG.mp3", 2, FindMatch::exactOrPrefix, 3},
      {"Song.mp3", 2, FindMatch::exactOrPrefix, 3},
      {"so", 2, FindMatch::prefix, 3},
      {"SO", 0, FindMatch::prefix, 0},
      {"ot", 3, FindMatch::prefix, 2},            // prefix search wraps when start > 0
      {"Song.mp3.bak", 0, FindMatch::prefix, -1},  // longer than every name
      {"\xC3\xA9l", 0, FindMatch::prefix, 4},     // "él" finds "Élan.mp3"
      {"x", 0, FindMatch::exactOrPrefix, -1},
      {"Other", 99, FindMatch::prefix, 2},        // a start outside the list is row 0
  };
  for (const FindCase& c : cases) {
    EXPECT_EQ(FindItem(ws, ListKind::v2, c.start, c.text, c.match), c.expected)
        << c.text << " from " << c.start;
  }
}

TEST(FindItem, SearchesTheOrderOfTheListItIsAskedFor) {
  Workspace ws;
  test::FillWorkspace(ws, kRows);
  std::swap(ws.id3v1Rows[0], ws.id3v1Rows[3]);
  EXPECT_EQ(FindItem(ws, ListKind::v1, 0, "/m/a/Song.mp3", FindMatch::exact), 3);
  EXPECT_EQ(FindItem(ws, ListKind::v2, 0, "/m/a/Song.mp3", FindMatch::exact), 0);
}

// The type-ahead of a filtered list: positions among the shown rows, which alone are searched.
TEST(FindItem, AmongTheShownRowsAnswersTheirPositions) {
  Workspace ws;
  test::FillWorkspace(ws, kRows);
  const std::vector<int> shown = {1, 2, 4};  // song.mp3, Other.mp3, Élan.mp3
  EXPECT_EQ(FindItemAmong(ws, ListKind::v2, shown, 0, "so", FindMatch::prefix), 0);
  EXPECT_EQ(FindItemAmong(ws, ListKind::v2, shown, 1, "so", FindMatch::prefix), 0);  // round to the top
  EXPECT_EQ(FindItemAmong(ws, ListKind::v2, shown, 0, "Song.mp3", FindMatch::exact), -1);  // row 0 and 3 hidden
  EXPECT_EQ(FindItemAmong(ws, ListKind::v2, shown, 0, "\xC3\xA9", FindMatch::prefix), 2);
  EXPECT_EQ(FindItemAmong(ws, ListKind::v2, {}, 0, "so", FindMatch::prefix), -1);
}

}  // namespace
}  // namespace virelo
