// SPDX-License-Identifier: GPL-3.0-or-later
#include "codecs/mpeg_header_read_window.h"

#include <algorithm>
#include <cstring>

namespace virelo {

// Scans the window with memchr, refilling it at pos whenever pos lies outside, so the file is read
// one block at a time rather than one byte at a time.
std::int64_t MpgReadWindow::NextSync(std::int64_t pos, std::int64_t end) {
  while (pos < end) {
    if (!Holds(pos, 1)) Fill(pos, 1);
    if (!Holds(pos, 1)) return end;  // the file shrank since its size was taken
    const std::uint8_t* ahead = buffer_.get() + (pos - start_);
    // The scan stops at whichever comes first, the window's end or `end`, so a 0xFF at or past
    // `end` is never returned; e.g. start_ 0, length_ 2048, pos 1000, end 5000 scans 1048 bytes,
    // and the next pass refills at 2048.
    const auto scan = static_cast<std::size_t>(std::min(start_ + static_cast<std::int64_t>(length_), end) - pos);
    if (const void* sync = std::memchr(ahead, 0xFF, scan)) {
      return pos + (static_cast<const std::uint8_t*>(sync) - ahead);
    }
    pos += static_cast<std::int64_t>(scan);
  }
  return end;
}

const std::uint8_t* MpgReadWindow::At(std::int64_t pos, std::size_t count, std::int64_t anchor) {
  // The block is read from anchor and sized to reach pos + count; e.g. anchor 100, pos 120, count
  // 4 asks for at least 24 bytes, and Fill takes the larger block size anyway.
  if (!Holds(pos, count)) Fill(anchor, static_cast<std::size_t>(pos - anchor) + count);
  // Still not held when readAt returned fewer bytes than asked, which happens when the file ends
  // before pos + count.
  if (!Holds(pos, count)) return nullptr;
  return buffer_.get() + (pos - start_);
}

bool MpgReadWindow::Holds(std::int64_t pos, std::size_t count) const {
  return pos >= start_ && pos - start_ + static_cast<std::int64_t>(count) <= static_cast<std::int64_t>(length_);
}

void MpgReadWindow::Fill(std::int64_t at, std::size_t atLeast) {
  // The first fill reads kFirstBlock bytes and later fills read kBlock; a larger atLeast wins.
  const std::size_t want = std::max(nextBlock_, atLeast);
  if (capacity_ < want) {
    // The buffer only grows, and its old bytes are dropped uncopied because start_ is set anew
    // below.
    buffer_.reset(new std::uint8_t[want]);
    capacity_ = want;
  }
  start_ = at;
  // If readAt throws, the window holds nothing, so Holds cannot treat the old bytes as lying at
  // the new start_.
  length_ = 0;  // stays empty if the read raises
  length_ = file_.readAt(at, buffer_.get(), want);
  nextBlock_ = kBlock;
}

}  // namespace virelo
