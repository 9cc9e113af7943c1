// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/remove_tags.h"

#include <string_view>

#include "codecs/id3v1_file.h"
#include "codecs/id3v2.h"
#include "model/sort_rows.h"
#include "operations/batch_frame.h"
#include "operations/remove_id3v2_tag.h"
#include "operations/status_words.h"
#include "platform/file_system.h"

namespace virelo {

namespace {

void RemoveLyrics(File& file) {
  // The file is made writable before the tag edit opens it; the caller reads and restores the
  // times.
  MakeWritable(file);
  ID3v2TagEdit tag(file);
  tag.RemoveID3v2Lyrics();
  tag.Update();
}

}  // namespace

std::int64_t HeaderPositionOf(const std::string& cellText) {
  constexpr std::string_view kUnit = " bytes";
  std::string number = cellText;
  // The unit is cut only when the text ends with it, so "4096 bytes" is passed on as "4096", while
  // a cell without the unit is passed on whole.
  if (number.size() >= kUnit.size() && number.compare(number.size() - kUnit.size(), kUnit.size(), kUnit) == 0) {
    number.resize(number.size() - kUnit.size());
  }
  return LeadingNumber(number);
}

void RemoveTags(OperationContext& ctx) {
  ReadyGuard guard(ctx);
  if (!guard.acquired()) return;
  CurrentFolderKeeper folder(ctx);
  Workspace& ws = ctx.workspace;
  const Tab tab = ctx.currentTab;
  const std::string_view word = tab == Tab::lyrics ? kStatusRemovedAllLyrics : kStatusRemovedAllTags;
  RunBatch(ctx, word, [&](const BatchItem& item) {
    File& file = item.file->ForEdit();
    // The times are read before any branch changes the file, so the kept time is the one from
    // before the removal.
    const FileTimes times = ReadTimes(file);
    if (tab == Tab::id3v1) {
      ID3v1File::RemoveTag(file);
    } else if (tab == Tab::id3v2) {
      // item.row indexes the ID3v2.x view array. The recorded position only decides whether a cut
      // is tried or refused, because RemoveID3v2Tag measures the file again before it cuts.
      const ID3v2Record& row = *ws.id3v2Rows[static_cast<std::size_t>(item.row)];
      const std::string cell = row.mpegHeader ? row.mpegHeader->headerPosition : std::string();
      RemoveID3v2Tag(file, HeaderPositionOf(cell));
    } else {
      RemoveLyrics(file);
    }
    RestoreTimesIfKept(ctx, *item.file, times);
  });
}

}  // namespace virelo
