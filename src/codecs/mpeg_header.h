// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "codecs/mpeg_header_texts.h"
#include "platform/file.h"

namespace virelo {

// The technical data of a file's MPEG audio stream, taken from its first frame: the first
// position behind the ID3v2 tag where a valid frame header is followed, one frame later, by
// another valid header. A Xing header in that first frame marks a variable-bitrate stream.
//
// One object serves one file: construct, Analyse, Describe. Analyse never fails outward;
// a file without a frame (or one that cannot be read) gets header position -1.
class MpegHeader {
 public:
  // Finds the first frame and the Xing header of the file at path.
  void Analyse(const std::string& path) noexcept;
  // The same on a file that is open already (the folder load opens each file once).
  void Analyse(const File& file) noexcept;
  // The same search on an open file, whatever its name, for a change that must measure
  // the file as it is: a read failure raises FileError instead of reading as "no frame".
  void AnalyseOrRaise(const File& file);

  // The twelve display texts. The file size is the one the open file had at the analysis;
  // after an analysis by path it is read again from the file system.
  MpegHeaderTexts Describe() const;

  // Stores the four bytes as the current header; true when they form a valid header.
  bool ParseHeader(const std::uint8_t bytes[4]);

  // The size of the analysed file in bytes (as above); 0 when its status cannot be read.
  std::int64_t GetFileSize() const;
  // These decode the current header (the first frame's after a successful Analyse).
  int GetFrequency() const;          // Hz
  int GetBitrate() const;            // kbit/s; the average over the stream when VBR
  int GetFrameLength() const;        // bytes of one frame of this header
  std::int64_t GetFrameCount() const;

  std::int64_t headerPosition() const { return headerPosition_; }
  bool isVbr() const { return vbr_; }
  std::int64_t xingFrames() const { return xingFrames_; }
  std::uint32_t header() const { return header_; }
  const std::string& path() const { return path_; }

 private:
  void Reset();
  void FindFirstFrame(const File& file);
  void ReadXing(const std::uint8_t* bytes);  // 12 bytes, or nullptr past the file end
  int BitrateFor(std::int64_t fileSize) const;
  std::int64_t FrameCountFor(std::int64_t fileSize) const;
  std::int64_t AudioBytes(std::int64_t fileSize) const;

  std::int64_t headerPosition_ = -1;
  bool vbr_ = false;
  std::int64_t xingFrames_ = -1;  // read unsigned: counts above 2^31 stay positive
  std::uint32_t header_ = 0;
  std::string path_;
  // The size of the open file analysed; -1 after an analysis by path, whose size is read
  // when it is asked for. The load opens each file once, so a second look by path would
  // cost a system call per file and tell nothing new.
  std::int64_t openFileSize_ = -1;
};

}  // namespace virelo
