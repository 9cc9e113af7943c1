// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace virelo {

class File;

// How a file divides into its tags and its audio, as it is now: the ID3v2 tag in front
// (with its padding) and the tags behind the audio (ID3v1, Lyrics3, APE). Everything
// between the two is audio, junk in front of the first frame included, and no edit of
// a tag ever changes it.
struct TagRegions {
  std::int64_t fileSize = 0;
  std::int64_t prefixSize = 0;   // bytes of the ID3v2 tag at the start
  std::int64_t suffixStart = 0;  // where the tags behind the audio begin (fileSize: none)
  std::int64_t audioSize() const { return suffixStart - prefixSize; }
  std::int64_t suffixSize() const { return fileSize - suffixStart; }
};

// Measures an open file. Read failures raise FileError.
TagRegions FindTagRegions(const File& file);

// The bytes of one region (`length` of them from `from`), read whole; a file shorter than
// that raises FileError, as every read failure does.
std::string ReadRegionBytes(const File& file, std::int64_t from, std::int64_t length);

}  // namespace virelo
