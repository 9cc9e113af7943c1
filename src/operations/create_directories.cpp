// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/create_directories.h"

#include "operations/batch_frame.h"
#include "operations/list_rows.h"
#include "operations/operation_settings.h"
#include "operations/rename_files.h"
#include "operations/status_words.h"
#include "platform/file_system.h"

namespace virelo {

void CreateFolders(OperationContext& ctx) {
  if (!ctx.ready || (ctx.currentTab != Tab::id3v1 && ctx.currentTab != Tab::id3v2)) return;
  ReadyGuard guard(ctx);
  if (!ctx.formats.useDirFormat) {
    ctx.reporter.message(kCheckDirectoryFormatMessage);
    return;
  }
  const RenameOptions options = RenameOptionsOf(ctx.settings);
  const auto work = [&](const BatchItem& item) {
    MakeWritable(item.path);
    UpdateRowFile(ctx.workspace, ctx.currentList(), item.row, MoveRowToDirectoryFormat(ctx, item.row, options));
  };
  RunBatch(ctx, kStatusCreatedDirectories, work, [](const BatchItem&) {});
}

}  // namespace virelo
