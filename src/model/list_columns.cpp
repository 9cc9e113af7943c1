// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/list_columns.h"

#include <stdexcept>

namespace virelo {

namespace {

const std::vector<std::string> kV1Names = {
    "FileName", "Title",          "Artist", "Album",       "Year",    "Comment",   "Track",     "Genre",
    "FilePath", "TagInfo",        "FileSize", "HeaderPosition", "Length", "MPEGVersion", "Bitrate", "Frequency",
    "Mode",     "Frames",         "CRC",    "Copyright",   "Original", "Emphasis", "Status"};

const std::vector<std::string> kV2Names = {
    "FileName", "Title",          "Artist", "Album",       "Year",    "Comment",   "Track",     "Genre",
    "FilePath", "TagInfo",        "FileSize", "HeaderPosition", "Length", "MPEGVersion", "Bitrate", "Frequency",
    "Mode",     "Frames",         "CRC",    "Copyright",   "Original", "Emphasis", "Lyrics",    "Picture",
    "Status"};

// Columns 0 to 21 are the same in both lists: the tag texts, the path and the MPEG texts.
// All but TagInfo (9) show a text the records hold.
template <typename Record>
const std::string* SharedStoredText(const Record& r, int column) {
  switch (column) {
    case 0: return r.pFilePathData ? &r.pFilePathData->szFileName : nullptr;
    case 1: return &r.szTitle;
    case 2: return &r.szArtist;
    case 3: return &r.szAlbum;
    case 4: return &r.szYear;
    case 5: return &r.szComment;
    case 6: return &r.szTrack;
    case 7: return &r.szGenre;
    case 8: return r.pFilePathData ? &r.pFilePathData->szFilePath : nullptr;
    default: break;
  }
  if (column < 10 || column > 21 || !r.pMpgHeader) return nullptr;
  const structszMpgHeader& m = *r.pMpgHeader;
  const std::string* texts[] = {&m.szFileSize, &m.szHeaderPosition, &m.szLength, &m.szMPEGVersion,
                                &m.szBitrate,  &m.szFrequency,      &m.szMode,   &m.szFrames,
                                &m.szCRC,      &m.szCopyright,      &m.szOriginal, &m.szEmphasis};
  return texts[column - 10];
}

template <typename Record>
std::string SharedCellText(const Record& r, int column, const char* tagInfoYes, const char* tagInfoNo) {
  if (column == kTagInfoColumn) return r.bNoTag ? tagInfoNo : tagInfoYes;
  const std::string* stored = SharedStoredText(r, column);
  return stored ? *stored : std::string();
}

std::string StatusText(const CErrorStatus* status) {
  return status ? status->GetStatusText() : CErrorStatus().GetStatusText();
}

}  // namespace

const std::vector<std::string>& ColumnNames(ListKind list) { return list == ListKind::v1 ? kV1Names : kV2Names; }

int ColumnCount(ListKind list) { return static_cast<int>(ColumnNames(list).size()); }

int FindColumn(ListKind list, const std::string& name) {
  const auto& names = ColumnNames(list);
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<int>(i);
  }
  return -1;
}

int StatusColumn(ListKind list) { return ColumnCount(list) - 1; }

void CheckColumnsOf(ListKind list, const std::vector<int>& columns) {
  for (int c : columns) {
    if (c < 0 || c >= ColumnCount(list)) {
      throw std::invalid_argument("Invalid argument: " + std::to_string(c) + " is not a column of the list");
    }
  }
}

const std::string* StoredCellText(const structID3v11& r, int column) { return SharedStoredText(r, column); }

const std::string* StoredCellText(const structID3v2x& r, int column) {
  return column < 22 ? SharedStoredText(r, column) : nullptr;
}

std::string CellText(const structID3v11& r, int column) {
  if (column == 22) return StatusText(r.pErrorStatus);
  return SharedCellText(r, column, "ID3v1.1 Tag", "No ID3v1.1 Tag");
}

std::string CellText(const structID3v2x& r, int column) {
  switch (column) {
    case 22: return r.bNoLyrics ? "No" : "Yes";
    case 23: return r.bNoPicture ? "No" : "Yes";
    case 24: return StatusText(r.pErrorStatus);
    default: return SharedCellText(r, column, "ID3v2.x Tag", "No ID3v2.x Tag");
  }
}

}  // namespace virelo
