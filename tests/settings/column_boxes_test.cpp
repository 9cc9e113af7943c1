// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "settings/column_boxes.h"

namespace virelo {
namespace {

// A box written as text: one letter per column ('a' is column 0), upper case when selected.
ColumnBox Box(const std::string& text) {
  ColumnBox box;
  for (char c : text) box.push_back({std::tolower(c) - 'a', c != std::tolower(c)});
  return box;
}

std::string Text(const ColumnBox& box) {
  std::string text;
  for (const BoxEntry& e : box) text += static_cast<char>(e.selected ? 'A' + e.column : 'a' + e.column);
  return text;
}

TEST(ColumnBoxes, AddedColumnsArriveAtTheTopInReverseOrderUnselected) {
  ColumnBox right = Box("aBcDE");
  ColumnBox left = Box("xY");
  MoveSelected(right, left);
  EXPECT_EQ(Text(left), "edbxY");
  EXPECT_EQ(Text(right), "ac");

  ColumnBox all = Box("aBc");
  ColumnBox other = Box("x");
  MoveAll(all, other);
  EXPECT_EQ(Text(other), "cbax");
  EXPECT_TRUE(all.empty());
}

TEST(ColumnBoxes, UpAndDownMoveSelectedColumnsOnePlaceAndWrapAtTheEnds) {
  struct Case {
    const char* before;
    const char* up;
    const char* down;
  } cases[] = {
      {"abCd", "aCbd", "abdC"},
      {"aBCd", "BCad", "adBC"},
      {"Abcd", "bcdA", "bAcd"},  // the top wraps to the bottom on Up
      {"abcD", "abDc", "Dabc"},  // the bottom wraps to the top on Down
      {"AbCd", "bCdA", "bAdC"},  // after a wrap the other columns stay where they are
      {"aBcD", "BaDc", "DaBc"},
      {"abcd", "abcd", "abcd"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    ColumnBox up = Box(c.before);
    MoveSelectedUp(up);
    EXPECT_EQ(Text(up), c.up) << c.before;
    ColumnBox down = Box(c.before);
    MoveSelectedDown(down);
    EXPECT_EQ(Text(down), c.down) << c.before;
  }
}

}  // namespace
}  // namespace virelo
