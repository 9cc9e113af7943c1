// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_dir.h"

namespace virelo::test {

// MPEG audio frames for fixtures. The default is MPEG 1 Layer III, 128 kbit/s, 44100 Hz,
// stereo, no CRC, no padding: 417 bytes a frame.
struct FrameKind {
  int version = 3;        // 3 MPEG 1, 2 MPEG 2, 0 MPEG 2.5
  int layerCode = 1;      // 1 Layer III, 2 Layer II, 3 Layer I
  int bitrateIndex = 9;   // 128 kbit/s for MPEG 1 Layer III
  int sampleIndex = 0;    // 44100 Hz for MPEG 1
  int padding = 0;
  int mode = 0;           // 0 stereo, 1 joint, 2 dual, 3 mono
  bool crc = false;       // true: protection bit 0
  bool copyright = false;
  bool original = false;
  int emphasis = 0;
};

// The four header bytes of a frame.
Bytes FrameHeader(const FrameKind& shape = {});
// The length in bytes of one frame of that kind (standard formula).
int FrameLength(const FrameKind& shape = {});
// `count` frames: a header each, the rest zero bytes.
Bytes Frames(int count, const FrameKind& shape = {});
// `count` frames whose first frame carries a Xing header with the given frame count.
Bytes XingFrames(int count, std::uint32_t xingFrameCount, const FrameKind& shape = {});

// A 128-byte ID3v1.1 tag. Texts are raw bytes (ISO-8859-1), cut to their field width.
struct Id3v1Fields {
  std::string title, artist, album, year, comment;
  int track = 0;
  int genre = 12;
};
Bytes Id3v1Tag(const Id3v1Fields& shape);
// A tag with only a title (genre "Other").
Bytes Id3v1TagWithTitle(const std::string& title);

// A small ID3v2 tag of text frames (version 3 or 4). Each frame is (id, UTF-8 text); texts
// that fit ISO-8859-1 are stored so, others as UTF-16 with BOM (v2.3) or UTF-8 (v2.4).
// "COMM" and "USLT" take "description\x1ftext" to set a description.
struct Id3v2Frame {
  std::string id;
  std::string text;
};
Bytes Id3v2Tag(const std::vector<Id3v2Frame>& frames, int version = 3, int padding = 0);

Bytes Concat(std::initializer_list<Bytes> parts);

// `n` audio-like bytes without zeros or "TAG", so that any stray write shows.
Bytes AudioLikeBytes(std::size_t n);

}  // namespace virelo::test
