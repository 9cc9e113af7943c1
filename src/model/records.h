#pragma once

#include <string>

#include "model/error_status.h"

namespace virelo {

// Where a loaded file is.
struct structFilePathData {
  std::string szFileName;  // name with extension, without any folder
  std::string szFilePath;  // full path
};

// The display texts of a file's first MPEG audio frame, in list column order.
struct structszMpgHeader {
  std::string szFileSize;
  std::string szHeaderPosition;
  std::string szLength;
  std::string szMPEGVersion;
  std::string szBitrate;
  std::string szFrames;
  std::string szFrequency;
  std::string szMode;
  std::string szCRC;
  std::string szCopyright;
  std::string szOriginal;
  std::string szEmphasis;
};

// A file's ID3v1.1 tag as read from its last 128 bytes (UTF-8 texts).
struct structID3v11 {
  std::string szTitle;
  std::string szArtist;
  std::string szAlbum;
  std::string szYear;
  std::string szComment;
  std::string szTrack;
  std::string szGenre;
  int bNoTag = 0;
  // Links to the same file's other records; set after a load, never owned.
  structszMpgHeader* pMpgHeader = nullptr;
  structFilePathData* pFilePathData = nullptr;
  CErrorStatus* pErrorStatus = nullptr;
};

// A file's ID3v2 tag (UTF-8 texts, as stored: not trimmed).
struct structID3v2x {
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
  structszMpgHeader* pMpgHeader = nullptr;
  structFilePathData* pFilePathData = nullptr;
  CErrorStatus* pErrorStatus = nullptr;
};

}  // namespace virelo
