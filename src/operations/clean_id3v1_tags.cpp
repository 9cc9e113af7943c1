// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/clean_id3v1_tags.h"

#include "codecs/id3v1_file.h"
#include "operations/batch_frame.h"
#include "operations/status_words.h"

namespace virelo {

void CleanID3v1Tags(OperationContext& ctx) {
  ReadyGuard guard(ctx);
  if (!guard.acquired()) return;
  RunBatch(ctx, kStatusCleanedID3v1, [&](const BatchItem& item) {
    File& file = item.file->ForEdit();
    // The times are read before the tag is cleaned, so that RestoreTimesIfKept can put them back
    // when the context keeps time stamps.
    const FileTimes times = ReadTimes(file);
    ID3v1File::CleanTag(file);
    RestoreTimesIfKept(ctx, *item.file, times);
  });
}

}  // namespace virelo
