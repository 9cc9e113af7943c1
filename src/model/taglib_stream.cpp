/*
 * Serves TagLib's reads from a window of an open file: a read ending inside the handed-over head
 * is cut from it, any other reads the file, clipped to the window. A failed read is kept, empties
 * every later read, and RethrowReadError raises it after TagLib returns.
 */
#include "model/taglib_stream.h"

#include <algorithm>
#include <utility>

namespace virelo {

TagLibFileStream::TagLibFileStream(const File& file, std::int64_t length, TagLib::ByteVector head)
    : file_(file), length_(std::max<std::int64_t>(length, 0)), head_(std::move(head)) {}

TagLib::ByteVector TagLibFileStream::readBlock(unsigned long length) {
  if (readError_ || position_ >= length_) return {};
  // Clipped to the window: with length_ 100 and position_ 90, a request of 4096 gives 10.
  const auto wanted = static_cast<std::int64_t>(std::min<std::uint64_t>(length, static_cast<std::uint64_t>(length_ - position_)));
  const auto headSize = static_cast<std::int64_t>(head_.size());
  if (position_ + wanted <= headSize) {
    TagLib::ByteVector block = head_.mid(static_cast<unsigned int>(position_), static_cast<unsigned int>(wanted));
    position_ += wanted;
    return block;
  }
  TagLib::ByteVector block(static_cast<unsigned int>(wanted), '\0');
  try {
    const std::size_t got = file_.readAt(position_, block.data(), static_cast<std::size_t>(wanted));
    // A short read shrinks the block, so position_ moves only by the bytes got.
    block.resize(static_cast<unsigned int>(got));
  } catch (...) {
    readError_ = std::current_exception();
    return {};
  }
  position_ += static_cast<std::int64_t>(block.size());
  return block;
}

void TagLibFileStream::seek(long offset, Position p) {
  std::int64_t base = 0;
  if (p == Current) base = position_;
  if (p == End) base = length_;
  position_ = std::max<std::int64_t>(base + offset, 0);
}

void TagLibFileStream::RethrowReadError() const {
  if (readError_) std::rethrow_exception(readError_);
}

}  // namespace virelo
