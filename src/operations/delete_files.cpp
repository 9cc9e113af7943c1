// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/delete_files.h"

#include <algorithm>
#include <cerrno>
#include <set>
#include <string>
#include <vector>

#include "model/row_index.h"
#include "operations/list_rows.h"
#include "operations/status_words.h"

namespace virelo {

namespace {

// Takes the trashed files out of a view, keeping the order of the others.
template <typename Record>
void RemoveFromView(std::vector<Record*>& view, const std::set<const structFilePathData*>& gone) {
  std::erase_if(view, [&](const Record* r) { return gone.count(r->pFilePathData) != 0; });
}

// The rows of a list that show the trashed files, ascending, numbered before the removal.
std::vector<int> RowsShowing(const Workspace& ws, ListKind list, const std::set<const structFilePathData*>& gone) {
  std::vector<int> rows;
  for (int row = 0; row < RowCount(ws, list); ++row) {
    if (gone.count(&RowFilePathData(ws, list, row)) != 0) rows.push_back(row);
  }
  return rows;
}

}  // namespace

BatchOutcome DeleteFiles(OperationContext& ctx, Trash& trash, const std::function<void()>& refreshList) {
  BatchOutcome outcome;
  ReadyGuard guard(ctx);
  if (!guard.acquired()) return outcome;
  const std::vector<int> rows = SelectedRowsInOrder(ctx);
  if (rows.empty()) {
    ctx.reporter.message(std::string(kNoItemsSelectedMessage));
    return outcome;
  }
  if (!trash.confirmMove(static_cast<int>(rows.size()))) {
    if (refreshList) refreshList();
    return outcome;
  }

  Workspace& ws = ctx.workspace;
  std::set<const structFilePathData*> gone;
  for (int row : rows) {
    ctx.reporter.pump();
    if (ctx.reporter.cancelled()) {
      outcome.cancelled = true;
      break;
    }
    ++outcome.selected;
    SetRowStatus(ctx, row, CErrorStatus{});
    TrashFailure trashFailure;
    if (trash.moveToTrash(RowPath(ws, ctx.currentList(), row), trashFailure)) {
      gone.insert(&RowFilePathData(ws, ctx.currentList(), row));
      ++outcome.succeeded;
    } else {
      CErrorStatus failure;
      failure.m_nOsError = trashFailure.osError != 0 ? trashFailure.osError : EIO;
      failure.m_strReason = trashFailure.reason;
      SetRowStatus(ctx, row, failure);
      ctx.changes->rowChanged(ctx.currentList(), row);
      const int otherRow = RowOfSameFile(ws, ctx.currentList(), row, ctx.otherList());
      if (otherRow >= 0) ctx.changes->rowChanged(ctx.otherList(), otherRow);
    }
  }
  const std::vector<int> goneV1 = RowsShowing(ws, ListKind::v1, gone);
  const std::vector<int> goneV2 = RowsShowing(ws, ListKind::v2, gone);
  RemoveFromView(ws.arID3v11View, gone);
  RemoveFromView(ws.arID3v2xView, gone);
  RebuildRowIndex(ws);
  ctx.selectedRows.clear();
  if (!goneV1.empty()) ctx.changes->rowsRemoved(ListKind::v1, goneV1);
  if (!goneV2.empty()) ctx.changes->rowsRemoved(ListKind::v2, goneV2);

  const std::string line = "Status: " + std::to_string(RowCount(ws, ctx.currentList())) + " Files";
  ctx.progress.strStatusLine = line;
  ctx.reporter.setStatusLine(line);
  return outcome;
}

}  // namespace virelo
