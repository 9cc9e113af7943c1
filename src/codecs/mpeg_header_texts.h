// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace virelo {

// The display texts of a file's first MPEG audio frame, in list column order.
struct MpegHeaderTexts {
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

}  // namespace virelo
