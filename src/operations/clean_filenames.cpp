// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/clean_filenames.h"

#include "operations/batch_frame.h"
#include "operations/list_rows.h"
#include "operations/operation_settings.h"
#include "operations/status_words.h"
#include "textcase/clean_filename.h"

namespace virelo {

void CleanFilenames(OperationContext& ctx) {
  ReadyGuard guard(ctx);
  if (!guard.acquired()) return;
  // The folder keeper lasts for the whole batch, around renames that change the rows' paths.
  CurrentFolderKeeper folder(ctx);
  const CaseSettings settings = CaseSettingsOf(ctx.settings);
  const auto work = [&](const BatchItem& item) {
    // The row is pointed at the path CleanFilename returns. The success step given to RunBatch is
    // empty, so nothing else happens per file.
    UpdateRowFile(ctx.workspace, ctx.currentList(), item.row, CleanFilename(item.path, settings));
  };
  RunBatch(ctx, kStatusCleanedFilename, work, [](const BatchItem&) {});
}

}  // namespace virelo
