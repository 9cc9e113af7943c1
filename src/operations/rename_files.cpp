// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/rename_files.h"

#include <string_view>

#include "formats/name_tagger.h"
#include "formats/move_to_directory_format.h"
#include "formats/rename_to_filename_format.h"
#include "operations/batch_frame.h"
#include "operations/batch_plan.h"
#include "operations/list_rows.h"
#include "operations/operation_settings.h"
#include "operations/status_words.h"
#include "platform/file_refused.h"

namespace virelo {

namespace {

std::string_view RenameWord(const FormatsInUse& formats) {
  if (formats.useFilenameFormat && formats.useDirFormat) return kStatusRenamedBoth;
  return formats.useFilenameFormat ? kStatusRenamedFilename : kStatusRenamedDirectory;
}

// Names are built from the tag of the current list; a file without that tag has nothing
// to build them from and is refused with the words its TagInfo column shows.
void RefuseFileWithoutTag(const OperationContext& ctx, int row) {
  const auto index = static_cast<std::size_t>(row);
  const Workspace& ws = ctx.workspace;
  if (ctx.currentList() == ListKind::v1) {
    const ID3v1Record& record = *ws.id3v1Rows[index];
    if (record.noTag != 0) throw FileRefused(CellText(record, kTagInfoColumn));
  } else if (const ID3v2Record& record = *ws.id3v2Rows[index]; record.noTag != 0) {
    throw FileRefused(CellText(record, kTagInfoColumn));
  }
}

// One file of Rename Files: renamed along the filename format, then moved along the
// directory format, as ticked; in a preview (item.plan) both only go into the plan.
void RenameOrPlanFile(OperationContext& ctx, const BatchItem& item, NameTagger& worker,
                      const RenameOptions& options) {
  Workspace& ws = ctx.workspace;
  RefuseFileWithoutTag(ctx, item.row);
  const auto index = static_cast<std::size_t>(item.row);
  if (ctx.formats.useFilenameFormat) {
    const std::string newPath =
        ctx.currentList() == ListKind::v1
            ? RenameToFilenameFormat(item.path, *ws.id3v1Rows[index], worker, options, item.plan)
            : RenameToFilenameFormat(item.path, *ws.id3v2Rows[index], worker, options, item.plan);
    if (item.plan == nullptr) UpdateRowFile(ws, ctx.currentList(), item.row, newPath);
  }
  if (ctx.formats.useDirFormat) {
    const std::string newPath = MoveRowToDirectoryFormat(ctx, item.row, options, item.plan);
    if (item.plan == nullptr) UpdateRowFile(ws, ctx.currentList(), item.row, newPath);
  }
}

}  // namespace

std::string MoveRowToDirectoryFormat(OperationContext& ctx, int row, const RenameOptions& options, FilePlan* plan) {
  RefuseFileWithoutTag(ctx, row);
  Workspace& ws = ctx.workspace;
  const auto index = static_cast<std::size_t>(row);
  if (ctx.currentList() == ListKind::v1) {
    return MoveToDirectoryFormat(*ws.id3v1Rows[index], ctx.formats.dirFormat, options, ctx.reporter, plan);
  }
  return MoveToDirectoryFormat(*ws.id3v2Rows[index], ctx.formats.dirFormat, options, ctx.reporter, plan);
}

void RenameSelectedFiles(OperationContext& ctx) {
  CurrentFolderKeeper folder(ctx);
  const RenameOptions options = RenameOptionsOf(ctx.settings);
  NameTagger worker(ctx.reporter);
  worker.fileFormat = ctx.formats.fileFormat;
  // The path record is updated by the work itself; the rows need no re-read.
  RunBatch(
      ctx, RenameWord(ctx.formats), [&](const BatchItem& item) { RenameOrPlanFile(ctx, item, worker, options); },
      [](const BatchItem&) {});
}

BatchPlan PlanRenameFiles(OperationContext& ctx) {
  if (!ctx.formats.useFilenameFormat && !ctx.formats.useDirFormat) return {};
  CurrentFolderKeeper folder(ctx);
  const RenameOptions options = RenameOptionsOf(ctx.settings);
  NameTagger worker(ctx.reporter);
  worker.fileFormat = ctx.formats.fileFormat;
  return PlanBatch(ctx, [&](const BatchItem& item) { RenameOrPlanFile(ctx, item, worker, options); });
}

bool RenameFiles(OperationContext& ctx) {
  if (!ctx.formats.useFilenameFormat && !ctx.formats.useDirFormat) return false;
  ReadyGuard guard(ctx);
  if (guard.acquired()) RenameSelectedFiles(ctx);
  return true;
}

}  // namespace virelo
