// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/create_directories.h"

#include "operations/batch_frame.h"
#include "operations/batch_plan.h"
#include "operations/list_rows.h"
#include "operations/operation_settings.h"
#include "operations/rename_files.h"
#include "operations/status_words.h"
#include "platform/file_system.h"

namespace virelo {

namespace {

// One file moved along the directory format; in a preview (item.plan) the move only goes
// into the plan.
void MoveOrPlanFile(OperationContext& ctx, const BatchItem& item, const RenameOptions& options) {
  // In a preview the move goes only into the FilePlan: the file is not made writable and the row
  // keeps its path.
  if (item.plan != nullptr) {
    MoveRowToDirectoryFormat(ctx, item.row, options, item.plan);
    return;
  }
  // The file is made writable before the move. The row is then pointed at the path
  // MoveRowToDirectoryFormat returns.
  MakeWritable(item.path);
  UpdateRowFile(ctx.workspace, ctx.currentList(), item.row, MoveRowToDirectoryFormat(ctx, item.row, options));
}

}  // namespace

void CreateFolders(OperationContext& ctx) {
  // Returns silently when the context is not ready or on the Lyrics tab, before any ReadyGuard is
  // taken.
  if (!ctx.ready || (ctx.currentTab != Tab::id3v1 && ctx.currentTab != Tab::id3v2)) return;
  ReadyGuard guard(ctx);
  // Without the directory format, the message is shown and no file is visited.
  if (!ctx.formats.useDirFormat) {
    ctx.reporter.message(kCheckDirectoryFormatMessage);
    return;
  }
  const RenameOptions options = RenameOptionsOf(ctx.settings);
  RunBatch(
      ctx, kStatusCreatedDirectories, [&](const BatchItem& item) { MoveOrPlanFile(ctx, item, options); },
      [](const BatchItem&) {});
}

BatchPlan PlanCreateFolders(OperationContext& ctx) {
  BatchPlan plan;
  // The preview takes no ReadyGuard. On the Lyrics tab it returns an empty plan that is not marked
  // refused.
  if (ctx.currentTab != Tab::id3v1 && ctx.currentTab != Tab::id3v2) return plan;
  if (!ctx.formats.useDirFormat) {
    ctx.reporter.message(kCheckDirectoryFormatMessage);
    plan.refused = true;
    return plan;
  }
  const RenameOptions options = RenameOptionsOf(ctx.settings);
  // This is the same MoveOrPlanFile as the command uses. PlanBatch sets item.plan, which sends
  // each file down the preview branch.
  return PlanBatch(ctx, [&](const BatchItem& item) { MoveOrPlanFile(ctx, item, options); });
}

}  // namespace virelo
