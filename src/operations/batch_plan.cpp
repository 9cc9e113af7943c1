// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/batch_plan.h"

#include <cerrno>

#include "model/outcome_of_exception.h"
#include "operations/list_rows.h"
#include "operations/rows_to_read.h"

namespace virelo {

// Counts every file whose outcome is not OK, that is, each step that raised in PlanBatch. A
// refused file that still carries changes from earlier steps is counted here too.
int BatchPlan::RefusedCount() const {
  int count = 0;
  for (const PlannedFile& file : files) count += file.outcome.IsOk() ? 0 : 1;
  return count;
}

int BatchPlan::ChangingCount() const {
  int count = 0;
  // A file counts as changing only when its step succeeded and left at least one change line. A
  // refused file with earlier changes is not counted.
  for (const PlannedFile& file : files) count += file.outcome.IsOk() && !file.changes.empty() ? 1 : 0;
  return count;
}

BatchPlan PlanBatch(OperationContext& ctx, const BatchStep& work) {
  BatchPlan plan;
  for (int row : SelectedRowsInOrder(ctx)) {
    BatchFile file(RowPath(ctx.workspace, ctx.currentList(), row));
    // The record is read into the BatchFile only when the context has a rowsToRead. Otherwise the
    // step works from the file as it was opened.
    if (ctx.rowsToRead != nullptr) ctx.rowsToRead->ReadForBatch(ctx.workspace, ctx.currentList(), row, file);
    FilePlan filePlan(file.path());
    PlannedFile planned;
    planned.row = row;
    planned.path = file.path();
    try {
      // errno is cleared before each file's step, so a value left by the previous file or by the
      // read above does not carry into this one.
      errno = 0;
      work(BatchItem{row, file.path(), &file, &filePlan});
    } catch (...) {
      planned.outcome = OutcomeOfCurrentException(kNoMemoryForWorkText);
    }
    // A step that fails after an earlier one (a rename, then a move) keeps what that one did.
    planned.changes = filePlan.changes();
    planned.newPath = filePlan.path();
    plan.files.push_back(std::move(planned));
  }
  return plan;
}

BatchPlan PlanListing(OperationContext& ctx, const std::string& action) {
  BatchPlan plan;
  for (int row : SelectedRowsInOrder(ctx)) {
    PlannedFile planned;
    planned.row = row;
    planned.path = RowPath(ctx.workspace, ctx.currentList(), row);
    // newPath equals path because a listing preview never moves a file. Each file gets exactly one
    // change line: the action.
    planned.newPath = planned.path;
    planned.changes.push_back(action);
    plan.files.push_back(std::move(planned));
  }
  return plan;
}

}  // namespace virelo
