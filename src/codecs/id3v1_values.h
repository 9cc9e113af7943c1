// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace virelo {

// What a read of a file's ID3v1.1 tag gives: its seven texts (UTF-8) and whether the file
// has no tag. The list record extends it with its links.
struct ID3v1Values {
  std::string szTitle;
  std::string szArtist;
  std::string szAlbum;
  std::string szYear;
  std::string szComment;
  std::string szTrack;
  std::string szGenre;
  int bNoTag = 0;
};

}  // namespace virelo
