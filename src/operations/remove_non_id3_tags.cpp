// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/remove_non_id3_tags.h"

#include <cstdint>

#include "codecs/appended_tags.h"
#include "codecs/id3v1_file.h"
#include "codecs/tag_sizes.h"
#include "operations/batch_frame.h"
#include "operations/status_words.h"
#include "platform/file.h"
#include "platform/file_error.h"
#include "platform/file_refused.h"
#include "platform/file_system.h"
#include "platform/safe_replace.h"

namespace virelo {

namespace {

// A damaged tag hides where the audio ends: cutting at a size it claims could take audio
// with it, so the file is left as it is.
void RefuseDamaged(AppendedTags::Damage damage) {
  if (damage == AppendedTags::Damage::ape) throw FileRefused("The APE tag is damaged; nothing was removed");
  if (damage == AppendedTags::Damage::lyrics3) throw FileRefused("The Lyrics3 tag is damaged; nothing was removed");
}

void CopyExactly(const File& in, std::int64_t from, std::int64_t length, File& out, std::int64_t outOffset) {
  if (out.copyFrom(in, from, length, outOffset) != length) throw FileError(FileCause::endOfFile, 0, in.path());
}

}  // namespace

void RemoveNonID3File(const std::string& path) {
  File in = File::openForEdit(path);
  RemoveNonID3File(in);
}

void RemoveNonID3File(File& in) {
  const std::string path = in.path();
  // The tags are measured on the file as it is at this moment, through the same open file
  // the kept bytes are copied from, locked from this read to the replacement, so that the
  // copy holds what was measured.
  const std::int64_t size = in.size();
  const AppendedTags tags = FindAppendedTags(in, size, GetPrependedTagSize(in, size));
  RefuseDamaged(tags.damaged);
  const std::int64_t id3v1Bytes = tags.hasId3v1 ? kId3v1TagSize : 0;
  const std::int64_t audioEnd = tags.start;
  if (audioEnd + id3v1Bytes == size) return;  // nothing behind the audio besides the ID3v1 tag

  MakeWritable(in);
  if (!in.isWritable()) in.reopenForWriting();
  ReplaceFileContents(
      in, path,
      [&](File& out) {
        CopyExactly(in, 0, audioEnd, out, 0);
        if (tags.hasId3v1) CopyExactly(in, size - kId3v1TagSize, kId3v1TagSize, out, audioEnd);
      },
      &in);
}

void RemoveNonID3Tags(OperationContext& ctx) {
  ReadyGuard guard(ctx);
  if (!guard.acquired()) return;
  RunBatch(ctx, kStatusRemovedNonID3, [&](const BatchItem& item) {
    File& file = item.file->ForEdit();
    const FileTimes times = ReadTimes(file);
    RemoveNonID3File(file);
    RestoreTimesIfKept(ctx, *item.file, times);
  });
}

}  // namespace virelo
