// SPDX-License-Identifier: GPL-3.0-or-later
#include "codecs/audio_start.h"

#include <algorithm>
#include <vector>

#include "codecs/mpeg_header.h"
#include "codecs/tag_sizes.h"

namespace virelo {

namespace {

// The longest frame the header tables allow: MPEG 2 Layer II, 160 kbit/s, 8000 Hz, padded.
const std::int64_t kLongestFrame = 2881;
// Sync, version, layer and sampling rate stay the same from frame to frame of a stream.
const std::uint32_t kStreamBits = 0xFFFE0C00;

std::uint32_t HeaderAt(const std::uint8_t* bytes) {
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
         bytes[3];
}

// True when a valid header of the same stream as `first` stands in front of `tagEnd` and
// its frame ends exactly where `first` begins.
bool FrameBeforeEndsAt(const File& file, const MpegHeader& first, std::int64_t tagEnd) {
  const std::int64_t firstPos = first.headerPosition();
  const std::int64_t from = std::max<std::int64_t>(0, firstPos - kLongestFrame);
  if (from >= tagEnd) return false;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(firstPos - from));
  file.readExactAt(from, bytes.data(), bytes.size());
  const std::int64_t lastCandidate = std::min(tagEnd, firstPos - 4);
  for (std::int64_t q = from; q < lastCandidate; ++q) {
    const std::uint8_t* at = bytes.data() + (q - from);
    if (at[0] != 0xFF) continue;
    MpegHeader candidate;
    if (!candidate.ParseHeader(at)) continue;
    if ((HeaderAt(at) & kStreamBits) != (first.header() & kStreamBits)) continue;
    if (q + candidate.GetFrameLength() == firstPos) return true;
  }
  return false;
}

}  // namespace

AudioStart LocateAudioStart(const File& file) {
  AudioStart start;
  start.tagSize = GetPrependedTagSize(file, file.size());
  MpegHeader header;
  header.AnalyseOrRaise(file);
  start.firstFrame = header.headerPosition();
  if (start.firstFrame > 0 && start.tagSize > 0) {
    start.tagReachesIntoAudio = FrameBeforeEndsAt(file, header, start.tagSize);
  }
  return start;
}

}  // namespace virelo
