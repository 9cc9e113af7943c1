// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "model/records.h"

namespace virelo {

// Which of the two file lists: the ID3v1.1 list or the ID3v2.x list.
enum class ListKind { v1, v2 };

// The columns of the lists by index ("FileName" … "Status"). Columns 0 to 21 are the same
// in both lists: the tag texts, the path, the tag's presence and the MPEG texts.
constexpr int kFileNameColumn = 0;
constexpr int kTitleColumn = 1;
constexpr int kArtistColumn = 2;
constexpr int kAlbumColumn = 3;
constexpr int kYearColumn = 4;
constexpr int kCommentColumn = 5;
constexpr int kTrackColumn = 6;
constexpr int kGenreColumn = 7;
constexpr int kFilePathColumn = 8;
// "ID3v1.1 Tag" or "No ID3v1.1 Tag" (ID3v2.x list: "ID3v2.x Tag" or "No ID3v2.x Tag").
constexpr int kTagInfoColumn = 9;
// The twelve MPEG texts, kFileSizeColumn to kEmphasisColumn, in MpegHeaderTexts' order.
// The columns whose cells show counts: "1,379 bytes", "128 kbps", "44100 Hz", "3".
constexpr int kFileSizeColumn = 10;
constexpr int kHeaderPositionColumn = 11;
constexpr int kBitrateColumn = 14;
constexpr int kFrequencyColumn = 15;
constexpr int kFramesColumn = 17;
constexpr int kEmphasisColumn = 21;
// The ID3v1.1 list ends with Status; the ID3v2.x list has Lyrics and Picture before it.
constexpr int kID3v1StatusColumn = 22;
constexpr int kLyricsColumn = 22;
constexpr int kPictureColumn = 23;
constexpr int kID3v2StatusColumn = 24;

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
std::string CellText(const ID3v1Record& record, int column);
std::string CellText(const ID3v2Record& record, int column);

// The text the records hold for a cell, read in place; null for a cell whose text is made
// when shown (TagInfo, Lyrics, Picture, Status), and for a cell whose record is not linked.
const std::string* StoredCellText(const ID3v1Record& record, int column);
const std::string* StoredCellText(const ID3v2Record& record, int column);

}  // namespace virelo
