// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "codecs/id3v1_values.h"
#include "codecs/id3v2_values.h"
#include "codecs/mpeg_header_texts.h"
#include "model/error_status.h"

namespace virelo {

// Where a loaded file is.
struct structFilePathData {
  std::string szFileName;  // name with extension, without any folder
  std::string szFilePath;  // full path
};

// The display texts of a file's first MPEG audio frame, in list column order: the MPEG
// reader's texts as they are, since the record links to nothing.
using structszMpgHeader = MpegHeaderTexts;

// A file's ID3v1.1 tag as read from its last 128 bytes (UTF-8 texts): what the codec
// read, and the links of the list record.
struct structID3v11 : ID3v1Values {
  // Links to the same file's other records; set after a load, never owned.
  structszMpgHeader* pMpgHeader = nullptr;
  structFilePathData* pFilePathData = nullptr;
  CErrorStatus* pErrorStatus = nullptr;
};

// A file's ID3v2 tag (UTF-8 texts, as stored: not trimmed): what the codec read, and the
// links of the list record.
struct structID3v2x : ID3v2Values {
  structszMpgHeader* pMpgHeader = nullptr;
  structFilePathData* pFilePathData = nullptr;
  CErrorStatus* pErrorStatus = nullptr;
};

}  // namespace virelo
