// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "settings/column_pages.h"
#include "settings/field_switch_edits.h"
#include "settings/list_colour_presets.h"

namespace virelo {
namespace {

std::vector<int> Columns(ListKind list, std::initializer_list<const char*> names) {
  std::vector<int> columns;
  for (const char* name : names) columns.push_back(FindColumn(list, name));
  return columns;
}

// The left box keeps the export list in its own order (7, 1, 0) and drops the entries 99 and -1,
// which name no column; the right box holds every other column in ascending index order.
TEST(ColumnPages, ExportBoxesHoldTheExportOrderAndTheRestInColumnOrder) {
  const ColumnBoxes boxes = ExportBoxes(ListKind::v1, {7, 1, 99, -1, 0});
  EXPECT_EQ(ColumnsOf(boxes.left), (std::vector<int>{7, 1, 0}));
  std::vector<int> rest;
  // Columns 0, 1 and 7 are in the left box, so the expected right box starts at 2 and skips 7.
  for (int c = 2; c < ColumnCount(ListKind::v1); ++c) {
    if (c != 7) rest.push_back(c);
  }
  EXPECT_EQ(ColumnsOf(boxes.right), rest);
}

// A width of 0 marks a column as hidden; the hidden columns land in the right box sorted by name
// (Album, Bitrate, Year), while the shown ones keep the display order in the left box.
TEST(ColumnPages, ShowHideBoxesSplitTheDisplayOrderByWidthAndSortTheHiddenByName) {
  ColumnLayout layout{DefaultColumnOrder(kID3v1ColumnCount), std::vector<int>(kID3v1ColumnCount, 50)};
  for (int c : Columns(ListKind::v1, {"Year", "Bitrate", "Album"})) layout.widths[c] = 0;
  // Cutting the widths to 20 entries leaves the later columns without a stored width, and such a
  // column must count as shown, not hidden.
  layout.widths.resize(20);  // the last columns have no stored width: shown
  const ColumnBoxes boxes = ShowHideBoxes(ListKind::v1, layout);
  EXPECT_EQ(ColumnsOf(boxes.right), Columns(ListKind::v1, {"Album", "Bitrate", "Year"}));
  ASSERT_EQ(boxes.left.size(), static_cast<std::size_t>(kID3v1ColumnCount - 3));
  EXPECT_EQ(boxes.left[0].column, 0);
  EXPECT_EQ(boxes.left[1].column, StatusColumn(ListKind::v1));  // display order, not index order
  // Only the first entry of each box starts selected.
  EXPECT_TRUE(boxes.left[0].selected && boxes.right[0].selected);
  EXPECT_FALSE(boxes.left[1].selected || boxes.right[1].selected);
}

// With a client width of 1000, the expected widths are the client width divided by 2, 4, 8, 12, 6
// or 16 with the fraction dropped: 1000/16 gives 62, 1000/12 gives 83 and 1000/6 gives 166.
TEST(ColumnPages, ShownAgainColumnsGetTheirDefaultWidthsOfTheClientWidth) {
  const int w = 1000;
  const std::pair<const char*, int> cases[] = {
      {"FileName", 500}, {"Title", 250},    {"Year", 62},    {"Track", 62},        {"Lyrics", 62},
      {"Picture", 62},   {"Genre", 125},    {"TagInfo", 125}, {"HeaderPosition", 83}, {"Frames", 83},
      {"MPEGVersion", 166}, {"Status", 250},
  };
  for (const auto& [name, width] : cases) {
    EXPECT_EQ(DefaultColumnWidth(ListKind::v2, FindColumn(ListKind::v2, name), w), width) << name;
  }
}

// Hiding every column and then showing them all again must restore each column to its default
// width; the stored widths of 40 are not kept.
TEST(ColumnPages, ShowHideLayoutHidesTheRightBoxAndOrdersLeftThenRight) {
  // Every column hidden, then all shown again: every one gets its default width,
  // Status a quarter of the list.
  ColumnLayout layout{DefaultColumnOrder(kID3v1ColumnCount), std::vector<int>(kID3v1ColumnCount, 40)};
  ColumnBoxes boxes = ShowHideBoxes(ListKind::v1, layout);
  MoveAll(boxes.left, boxes.right);
  // After hiding, every width is 0, and the order follows the right box, because hidden columns
  // come after the shown ones and here there are none.
  const ColumnLayout hidden = ShowHideLayout(ListKind::v1, layout, boxes, 800);
  EXPECT_EQ(hidden.widths, std::vector<int>(kID3v1ColumnCount, 0));
  EXPECT_EQ(hidden.order, ColumnsOf(boxes.right));

  boxes = ShowHideBoxes(ListKind::v1, hidden);
  MoveAll(boxes.right, boxes.left);
  const ColumnLayout shown = ShowHideLayout(ListKind::v1, hidden, boxes, 800);
  EXPECT_EQ(shown.order, ColumnsOf(boxes.left));
  for (int c = 0; c < kID3v1ColumnCount; ++c) EXPECT_EQ(shown.widths[c], DefaultColumnWidth(ListKind::v1, c, 800)) << c;
  // Status gets a quarter of the client width: 800/4 = 200.
  EXPECT_EQ(shown.widths[StatusColumn(ListKind::v1)], 200);
}

// The layout has an empty order and widths only for columns 0 to 2; column 1 has width 0, so Title
// is the only hidden column.
TEST(ColumnPages, ShowHideLayoutKeepsTheWidthsOfColumnsThatStayShown) {
  ColumnLayout layout{{}, {70, 0, 33}};  // no usable order; widths only for the first three
  ColumnBoxes boxes = ShowHideBoxes(ListKind::v1, layout);
  ASSERT_EQ(boxes.right.size(), 1u);  // Title
  MoveSelected(boxes.right, boxes.left);
  // Columns that stay shown keep their stored widths (70 and 33); Title, shown again, gets 1600/4
  // = 400, and Genre (column 7), which had no width, gets 1600/8 = 200.
  const ColumnLayout result = ShowHideLayout(ListKind::v1, layout, boxes, 1600);
  ASSERT_EQ(result.widths.size(), static_cast<std::size_t>(kID3v1ColumnCount));
  EXPECT_EQ(result.widths[0], 70);
  EXPECT_EQ(result.widths[1], 400);  // Title shown again
  EXPECT_EQ(result.widths[2], 33);
  EXPECT_EQ(result.widths[7], 200);  // Genre had no stored width: its default
  // MoveSelected puts the moved column at the top of the left box, so Title leads the new order,
  // and the order is filled out to every column.
  EXPECT_EQ(result.order.front(), 1);
  EXPECT_EQ(result.order.size(), static_cast<std::size_t>(kID3v1ColumnCount));
}

TEST(PreferenceButtons, ColourPresetsAndFieldSwitchEdits) {
  EXPECT_EQ(DefaultListColours(), (ListColours{0x00fff5e7, 0, 0x00e8e8e8, 0x005063af}));
  EXPECT_EQ(PlainListColours(), (ListColours{0x00ffffff, 0, 0x00ffffff, 0}));
  EXPECT_EQ(AllFields(true), kAllFieldsOn);
  EXPECT_EQ(AllFields(false), FieldSwitches{});
  // Each of the seven field switches is flipped.
  EXPECT_EQ(InvertedFields({true, false, true, true, false, false, true}),
            (FieldSwitches{false, true, false, false, true, true, false}));
}

}  // namespace
}  // namespace virelo
