// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/file.h"

namespace virelo {

// A window on a file that the MPEG frame search moves along, so that scanning costs one
// read per block instead of one per position. The first block is small: a well-formed file
// has its first two headers and its Xing header within a few KiB of the start.
// Read failures raise FileError.
class MpgReadWindow {
 public:
  explicit MpgReadWindow(const File& file) : file_(file) {}

  // The position of the next 0xFF byte at or behind pos, or `end` when there is none
  // before it (or the file ends first). Only such a byte can begin a frame header.
  std::int64_t NextSync(std::int64_t pos, std::int64_t end);

  // count bytes at pos, or nullptr when the file ends before pos + count. When they lie
  // outside the window, a new block is read at anchor (<= pos): the search position stays
  // inside, and the window moves on only once for the check ahead of it. The pointer is
  // valid until the next call.
  const std::uint8_t* At(std::int64_t pos, std::size_t count, std::int64_t anchor);

 private:
  // Holds the first frame, its successor's header and the Xing bytes of any valid frame
  // (the longest frame is 1,729 bytes), so a well-formed file needs this one read.
  static constexpr std::size_t kFirstBlock = 2 * 1024;
  static constexpr std::size_t kBlock = 64 * 1024;

  bool Holds(std::int64_t pos, std::size_t count) const;
  void Fill(std::int64_t at, std::size_t atLeast);

  const File& file_;
  // Left unset until read into: clearing 64 KiB per file showed in loads.
  std::unique_ptr<std::uint8_t[]> buffer_;
  std::size_t capacity_ = 0;
  std::int64_t start_ = 0;  // file position of buffer_[0]
  std::size_t length_ = 0;  // bytes of buffer_ read from the file
  std::size_t nextBlock_ = kFirstBlock;
};

}  // namespace virelo
