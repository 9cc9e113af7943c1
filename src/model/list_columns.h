// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "model/records.h"

namespace virelo {

// Which of the two file lists: the ID3v1.1 list or the ID3v2.x list.
enum class ListKind { v1, v2 };

constexpr int kFileNameColumn = 0;
constexpr int kFilePathColumn = 8;
// "ID3v1.1 Tag" or "No ID3v1.1 Tag" (ID3v2.x list: "ID3v2.x Tag" or "No ID3v2.x Tag").
constexpr int kTagInfoColumn = 9;
// The columns whose cells show counts: "1,379 bytes", "128 kbps", "44100 Hz", "3".
constexpr int kFileSizeColumn = 10;
constexpr int kHeaderPositionColumn = 11;
constexpr int kBitrateColumn = 14;
constexpr int kFrequencyColumn = 15;
constexpr int kFramesColumn = 17;

// The column names of a list, by column index ("FileName" … "Status"); the ID3v2.x list
// has "Lyrics" and "Picture" before "Status".
const std::vector<std::string>& ColumnNames(ListKind list);
int ColumnCount(ListKind list);
// The index of a column name (exact), or -1.
int FindColumn(ListKind list, const std::string& name);
// The index of the Status column of a list.
int StatusColumn(ListKind list);
// Throws std::invalid_argument ("Invalid argument: N is not a column of the list") for the
// first index that is not a column of the list.
void CheckColumnsOf(ListKind list, const std::vector<int>& columns);

// The text a list shows in one cell; any other column index gives an empty text.
std::string CellText(const structID3v11& record, int column);
std::string CellText(const structID3v2x& record, int column);

// The text the records hold for a cell, read in place; null for a cell whose text is made
// when shown (TagInfo, Lyrics, Picture, Status), and for a cell whose record is not linked.
const std::string* StoredCellText(const structID3v11& record, int column);
const std::string* StoredCellText(const structID3v2x& record, int column);

}  // namespace virelo
