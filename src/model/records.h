// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "codecs/id3v1_values.h"
#include "codecs/id3v2_values.h"
#include "codecs/mpeg_header_texts.h"
#include "model/file_outcome.h"

namespace virelo {

// Where a loaded file is.
struct FileLocation {
  std::string fileName;  // name with extension, without any folder
  std::string filePath;  // full path
};

// A file's ID3v1.1 tag as read from its last 128 bytes (UTF-8 texts): what the codec
// read, and the links of the list record.
struct ID3v1Record : ID3v1Values {
  // Links to the same file's other records; set after a load, never owned.
  MpegHeaderTexts* mpegHeader = nullptr;
  FileLocation* location = nullptr;
  FileOutcome* outcome = nullptr;
};

// A file's ID3v2 tag (UTF-8 texts, as stored: not trimmed): what the codec read, and the
// links of the list record.
struct ID3v2Record : ID3v2Values {
  MpegHeaderTexts* mpegHeader = nullptr;
  FileLocation* location = nullptr;
  FileOutcome* outcome = nullptr;
};

}  // namespace virelo
