#include "operations/remove_non_id3_tags.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "model/id3v1.h"
#include "model/id3v2.h"
#include "operations/batch_frame.h"
#include "operations/status_words.h"
#include "platform/file.h"
#include "platform/file_error.h"
#include "platform/file_system.h"
#include "platform/safe_replace.h"

namespace virelo {

void RemoveNonID3File(const std::string& path) {
  MakeWritable(path);
  std::array<std::uint8_t, kId3v1TagSize> last{};
  bool hasId3v1 = false;
  {
    File file(path, File::Mode::read);
    if (file.size() >= kId3v1TagSize) {
      file.readExactAt(file.fromEnd(kId3v1TagSize), last.data(), last.size());
      hasId3v1 = std::memcmp(last.data(), "TAG", 3) == 0;
    }
  }
  const std::int64_t appended = GetAppendedTagSize(path);
  const std::int64_t idTagBytes = hasId3v1 ? kId3v1TagSize : 0;
  if (appended <= idTagBytes) return;  // nothing behind the audio besides the ID3v1 tag

  File in(path, File::Mode::read);
  const std::int64_t audioEnd = in.size() - appended;
  if (audioEnd < 0) throw FileError(FileCause::badSeek, 0, path);
  ReplaceFileContents(path, [&](File& out) {
    if (CopyFileRange(in, 0, audioEnd, out, 0) != audioEnd) throw FileError(FileCause::endOfFile, 0, path);
    if (hasId3v1) out.writeAt(audioEnd, last.data(), last.size());
  });
}

void RemoveNonID3Tags(OperationContext& ctx) {
  ReadyGuard guard(ctx);
  if (!guard.acquired()) return;
  RunBatch(ctx, kStatusRemovedNonID3, [&](const BatchItem& item) {
    const FileTimes times = ReadTimes(item.path);
    RemoveNonID3File(item.path);
    RestoreTimesIfKept(ctx, item.path, times);
  });
}

}  // namespace virelo
