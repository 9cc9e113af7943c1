// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "platform/file.h"

namespace virelo {

// Where the audio of an MPEG file begins, measured on the file as it is now.
struct AudioStart {
  std::int64_t tagSize = 0;      // the ID3v2 tag in front of the audio (0: none)
  std::int64_t firstFrame = -1;  // the first MPEG frame at or behind the tag (-1: none)
  // An audio frame of the stream ends exactly at the first frame but begins inside the
  // tag: the tag's size field claims bytes that are audio (a damaged tag), and everything
  // in front of the first frame is not just tag and junk.
  bool tagReachesIntoAudio = false;
};

// Finds the tag and the first frame as the folder load does (GetPrependedTagSize, then
// MpegHeader's search from the tag's end), and checks the frame in front of that one.
// Read failures raise FileError.
AudioStart LocateAudioStart(const File& file);

}  // namespace virelo
