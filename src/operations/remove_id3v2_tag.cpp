#include "operations/remove_id3v2_tag.h"

#include <cstdint>

#include "platform/file.h"
#include "platform/file_error.h"
#include "platform/file_system.h"
#include "platform/safe_replace.h"

namespace virelo {

namespace {

// An MPEG audio frame begins with eleven set bits. A file that was changed since the load
// (a longer tag written by another program) no longer has its frame at the position the
// load saw; cutting there would destroy audio or tag data.
bool FrameStartsAt(const File& file, std::int64_t position) {
  std::uint8_t sync[2];
  if (file.readAt(position, sync, sizeof sync) != sizeof sync) return false;
  return sync[0] == 0xFF && (sync[1] & 0xE0) == 0xE0;
}

}  // namespace

void RemoveID3v2Tag(const std::string& path, std::int64_t headerPosition) {
  if (headerPosition == 0 || !HasMp3Extension(path)) return;
  MakeWritable(path);
  File in(path, File::Mode::read);
  const std::int64_t size = in.size();
  if (headerPosition < 0 || headerPosition >= size) throw FileError(FileCause::badSeek, 0, path);
  if (!FrameStartsAt(in, headerPosition)) throw FileError(FileCause::generic, 0, path);
  const std::int64_t audioBytes = size - headerPosition;
  ReplaceFileContents(path, [&](File& out) {
    if (CopyFileRange(in, headerPosition, audioBytes, out, 0) != audioBytes) {
      throw FileError(FileCause::endOfFile, 0, path);
    }
  });
}

}  // namespace virelo
