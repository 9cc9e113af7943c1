// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/remove_tags.h"

#include <string_view>

#include "codecs/id3v1.h"
#include "codecs/id3v2.h"
#include "model/sort_rows.h"
#include "operations/batch_frame.h"
#include "operations/remove_id3v2_tag.h"
#include "operations/status_words.h"
#include "platform/file_system.h"

namespace virelo {

namespace {

void RemoveLyrics(File& file) {
  MakeWritable(file);
  ID3v2TagEdit tag(file);
  tag.RemoveID3v2Lyrics();
  tag.Update();
}

}  // namespace

std::int64_t HeaderPositionOf(const std::string& cellText) {
  constexpr std::string_view kUnit = " bytes";
  std::string number = cellText;
  if (number.size() >= kUnit.size() && number.compare(number.size() - kUnit.size(), kUnit.size(), kUnit) == 0) {
    number.resize(number.size() - kUnit.size());
  }
  return LeadingNumber(number);
}

void OnRemoveTags(OperationContext& ctx) {
  ReadyGuard guard(ctx);
  if (!guard.acquired()) return;
  CurrentFolderKeeper folder(ctx);
  Workspace& ws = ctx.workspace;
  const Tab tab = ctx.currentTab;
  const std::string_view word = tab == Tab::lyrics ? kStatusRemovedAllLyrics : kStatusRemovedAllTags;
  RunBatch(ctx, word, [&](const BatchItem& item) {
    File& file = item.file->ForEdit();
    const FileTimes times = ReadTimes(file);
    if (tab == Tab::id3v1) {
      dozada3ziv().RemoveTag(file);
    } else if (tab == Tab::id3v2) {
      const structID3v2x& row = *ws.arID3v2xView[static_cast<std::size_t>(item.row)];
      const std::string cell = row.pMpgHeader ? row.pMpgHeader->szHeaderPosition : std::string();
      RemoveID3v2Tag(file, HeaderPositionOf(cell));
    } else {
      RemoveLyrics(file);
    }
    RestoreTimesIfKept(ctx, *item.file, times);
  });
}

}  // namespace virelo
