// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace virelo {

// The display texts of a file's first MPEG audio frame, in list column order.
struct MpegHeaderTexts {
  std::string fileSize;
  std::string headerPosition;
  std::string length;
  std::string mpegVersion;
  std::string bitrate;
  std::string frames;
  std::string frequency;
  std::string mode;
  std::string crc;
  std::string copyright;
  std::string original;
  std::string emphasis;
};

}  // namespace virelo
