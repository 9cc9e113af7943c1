// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace virelo {

// A map from text to text, as the placeholder tables are kept: placeholder -> its code
// written in decimal.
using PlaceholderTable = std::map<std::string, std::string, std::less<>>;

// The codes of the placeholders. Matching is exact, letter case included.
enum PlaceholderCode : int {
  kIgnoreCode = 0,
  kArtistCode = 1,
  kTitleCode = 2,
  kAlbumCode = 3,
  kYearCode = 4,
  kCommentCode = 5,
  kTrackCode = 6,
  kGenreCode = 7,
};

// The marker of a directory format's root "the folder the file is in". It is no
// placeholder and never stands inside a folder level.
inline constexpr std::string_view kCurrentFolderMarker = "<Current Folder>";

// The placeholder table: "<Ignore>" -> "0" ... "<Genre>" -> "7". `rowCount` 7 gives the
// rows 0 to 6 only (the tables of the format options page and the main window).
PlaceholderTable MakePlaceholderTable(int rowCount = 8);

// The code a table gives for a text: the integer value of the looked-up code text, or -1
// when the text is not in the table.
int LookUpPlaceholderCode(const PlaceholderTable& table, std::string_view text);

}  // namespace virelo
