// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

namespace virelo {

// One line of a column box on the column pages of the preferences: a column index of a
// file list and whether the user selected it.
struct BoxEntry {
  int column = 0;
  bool selected = false;
  bool operator==(const BoxEntry&) const = default;
};
using ColumnBox = std::vector<BoxEntry>;

// The two boxes of a column page: on the left the columns that are used (exported or
// shown, top to bottom in their order), on the right the others.
struct ColumnBoxes {
  ColumnBox left;
  ColumnBox right;
  bool operator==(const ColumnBoxes&) const = default;
};

// The moves of the six buttons. A moved column is inserted at the top of the other box,
// one by one from the top of its source, so a group arrives in reverse order; it arrives
// unselected. "Add" moves right to left, "Remove" left to right.
void MoveSelected(ColumnBox& from, ColumnBox& to);
void MoveAll(ColumnBox& from, ColumnBox& to);
// "Up": from the top, each selected column moves one place up and stays selected. A
// selected column at the very top moves to the bottom instead, and the columns after it
// stay where they are.
void MoveSelectedUp(ColumnBox& box);
// "Down": the mirror image of "Up", from the bottom; the very bottom wraps to the top.
void MoveSelectedDown(ColumnBox& box);

// The columns of a box, top to bottom.
std::vector<int> ColumnsOf(const ColumnBox& box);

}  // namespace virelo
