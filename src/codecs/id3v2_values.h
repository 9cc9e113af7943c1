// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace virelo {

// What a read of a file's ID3v2 tag gives: its seven texts (UTF-8, as stored: not trimmed)
// and whether the file lacks lyrics, a picture, the tag. The list record extends it with its
// links.
struct ID3v2Values {
  std::string szTitle;
  std::string szArtist;
  std::string szAlbum;
  std::string szYear;
  std::string szComment;
  std::string szTrack;
  std::string szGenre;
  int bNoLyrics = 0;
  int bNoPicture = 0;
  int bNoTag = 0;
};

}  // namespace virelo
