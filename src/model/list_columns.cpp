// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/list_columns.h"

#include <stdexcept>

namespace virelo {

namespace {

// There are 23 names, indexed by the column constants, so Status sits at 22.
const std::vector<std::string> kV1Names = {
    "FileName", "Title",          "Artist", "Album",       "Year",    "Comment",   "Track",     "Genre",
    "FilePath", "TagInfo",        "FileSize", "HeaderPosition", "Length", "MPEGVersion", "Bitrate", "Frequency",
    "Mode",     "Frames",         "CRC",    "Copyright",   "Original", "Emphasis", "Status"};

// There are 25 names: Lyrics at 22, Picture at 23 and Status at 24.
const std::vector<std::string> kV2Names = {
    "FileName", "Title",          "Artist", "Album",       "Year",    "Comment",   "Track",     "Genre",
    "FilePath", "TagInfo",        "FileSize", "HeaderPosition", "Length", "MPEGVersion", "Bitrate", "Frequency",
    "Mode",     "Frames",         "CRC",    "Copyright",   "Original", "Emphasis", "Lyrics",    "Picture",
    "Status"};

// The columns both lists share; all but TagInfo show a text the records hold.
template <typename Record>
const std::string* SharedStoredText(const Record& r, int column) {
  switch (column) {
    // A record without a linked location gives null, which CellText shows as an empty text.
    case kFileNameColumn: return r.location ? &r.location->fileName : nullptr;
    case kTitleColumn: return &r.title;
    case kArtistColumn: return &r.artist;
    case kAlbumColumn: return &r.album;
    case kYearColumn: return &r.year;
    case kCommentColumn: return &r.comment;
    case kTrackColumn: return &r.track;
    case kGenreColumn: return &r.genre;
    case kFilePathColumn: return r.location ? &r.location->filePath : nullptr;
    default: break;
  }
  // Only columns 10 to 21 come from the MPEG texts; TagInfo, columns past Emphasis, and a record
  // without an mpegHeader give null.
  if (column < kFileSizeColumn || column > kEmphasisColumn || !r.mpegHeader) return nullptr;
  const MpegHeaderTexts& m = *r.mpegHeader;
  const std::string* texts[] = {&m.fileSize, &m.headerPosition, &m.length, &m.mpegVersion,
                                &m.bitrate,  &m.frequency,      &m.mode,   &m.frames,
                                &m.crc,      &m.copyright,      &m.original, &m.emphasis};
  // The offset from kFileSizeColumn picks the entry: for Bitrate, 14 - 10 = 4 gives &m.bitrate.
  return texts[column - kFileSizeColumn];
}

template <typename Record>
std::string SharedCellText(const Record& r, int column, const char* tagInfoYes, const char* tagInfoNo) {
  // TagInfo is made from the noTag flag and is never stored.
  if (column == kTagInfoColumn) return r.noTag ? tagInfoNo : tagInfoYes;
  const std::string* stored = SharedStoredText(r, column);
  return stored ? *stored : std::string();
}

std::string StatusText(const FileOutcome* status) {
  // A record without an outcome shows the text of a default FileOutcome.
  return status ? status->GetStatusText() : FileOutcome().GetStatusText();
}

}  // namespace

// Any kind but v1 gets the ID3v2.x names.
const std::vector<std::string>& ColumnNames(ListKind list) { return list == ListKind::v1 ? kV1Names : kV2Names; }

int ColumnCount(ListKind list) { return static_cast<int>(ColumnNames(list).size()); }

int FindColumn(ListKind list, const std::string& name) {
  const auto& names = ColumnNames(list);
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<int>(i);
  }
  return -1;
}

// Status is last in both lists: 22 for v1 and 24 for v2, matching kID3v1StatusColumn and
// kID3v2StatusColumn.
int StatusColumn(ListKind list) { return ColumnCount(list) - 1; }

void CheckColumnsOf(ListKind list, const std::vector<int>& columns) {
  for (int c : columns) {
    // Negative indices and indices at or past the count are rejected; the loop throws at the first
    // bad one and checks nothing after it.
    if (c < 0 || c >= ColumnCount(list)) {
      throw std::invalid_argument("Invalid argument: " + std::to_string(c) + " is not a column of the list");
    }
  }
}

const std::string* StoredCellText(const ID3v1Record& r, int column) { return SharedStoredText(r, column); }

const std::string* StoredCellText(const ID3v2Record& r, int column) {
  // Lyrics, Picture and Status (22 and up) are made from flags when shown, so they have no stored
  // text.
  return column < kLyricsColumn ? SharedStoredText(r, column) : nullptr;
}

std::string CellText(const ID3v1Record& r, int column) {
  // Column 22 is Status here but Lyrics in the ID3v2.x list, so it is handled before the shared
  // columns.
  if (column == kID3v1StatusColumn) return StatusText(r.outcome);
  return SharedCellText(r, column, "ID3v1.1 Tag", "No ID3v1.1 Tag");
}

std::string CellText(const ID3v2Record& r, int column) {
  switch (column) {
    // Made from the noLyrics flag, like Picture below it from noPicture.
    case kLyricsColumn: return r.noLyrics ? "No" : "Yes";
    case kPictureColumn: return r.noPicture ? "No" : "Yes";
    case kID3v2StatusColumn: return StatusText(r.outcome);
    default: return SharedCellText(r, column, "ID3v2.x Tag", "No ID3v2.x Tag");
  }
}

}  // namespace virelo
