// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/file_outcome.h"
#include "model/file_plan.h"
#include "model/outcome_of_exception.h"
#include "operations/batch_file.h"
#include "operations/operation_context.h"
#include "platform/file_system.h"

namespace virelo {

// The ready flag: a command runs only when no other operation runs. Construct at the
// start of a command; when acquired() is false, return without doing anything. The flag
// is released on every way out.
class ReadyGuard {
 public:
  explicit ReadyGuard(OperationContext& ctx);
  ~ReadyGuard();
  ReadyGuard(const ReadyGuard&) = delete;
  ReadyGuard& operator=(const ReadyGuard&) = delete;
  bool acquired() const { return acquired_; }

 private:
  OperationContext& ctx_;
  bool acquired_;
};

// Keeps a copy of the current folder and puts it back when the command ends (Write Tags,
// Remove Tags, Rename Files and Clean Filenames do this).
class CurrentFolderKeeper {
 public:
  explicit CurrentFolderKeeper(OperationContext& ctx);
  ~CurrentFolderKeeper();
  CurrentFolderKeeper(const CurrentFolderKeeper&) = delete;
  CurrentFolderKeeper& operator=(const CurrentFolderKeeper&) = delete;

 private:
  OperationContext& ctx_;
  std::string folder_;
};

// Announces an operation: the status line shows "Status:", the bar and percentage 0.
void StartProgress(OperationContext& ctx, std::string_view word, int total);
// One file completed: "Status: <word> <done> of <total> Files" and the percentage (done
// × 100 / total, unsigned division). At the announced total (or beyond it) the bar goes
// back to 0 and the percentage is emptied; the status line keeps its text.
void StepProgress(OperationContext& ctx);

// The operation ended (done, stopped, or with files that failed): the bar goes back to
// 0 and the percentage is emptied; the status line keeps its text.
void EndProgress(OperationContext& ctx);
// The status line of a batch the user stopped: "Status: Stopped after <visited> of
// <total> Files", counting the files it went through, done or failed.
std::string StoppedStatusLine(int visited, int total);

// Copies the record into the outcome of the file shown in a row of the current list.
void SetRowStatus(OperationContext& ctx, int row, const FileOutcome& status);

// Puts the modification time read before a change back when "bTime" is set.
void RestoreTimesIfKept(const OperationContext& ctx, const std::string& path, const FileTimes& times);
// The same through the batch's open of the file while it still leads to the named file.
void RestoreTimesIfKept(const OperationContext& ctx, const BatchFile& file, const FileTimes& times);

// One file of a batch: its row in the current list and its full path, and the batch's
// open of it for edits that the refresh reads afterwards (null outside a batch). In a
// preview (PlanBatch) `plan` takes what the step would do, and the step writes nothing.
struct BatchItem {
  int row;
  std::string path;
  BatchFile* file = nullptr;
  FilePlan* plan = nullptr;
};
using BatchStep = std::function<void(const BatchItem&)>;

// Refreshes the row in the current list, then the file's row in the other list, from one
// open of the file: the item's own when its edits left it open.
void RefreshBothRows(OperationContext& ctx, const BatchItem& item);

// The selected rows of the current list in ascending order, each once, rows outside the
// list left out: the rows a batch visits.
std::vector<int> SelectedRowsInOrder(const OperationContext& ctx);

struct BatchOutcome {
  int selected = 0;        // rows visited
  int succeeded = 0;       // files whose work (and success step) went through
  bool cancelled = false;  // the user stopped the batch before its last row
  bool refused = false;    // the command's values did not suit it; no file was visited
  int failed() const { return selected - succeeded; }
};

// The batch loop, without the ready guard (the command holds it): announces `word` with
// the number of selected rows; with none, shows "No items were selected!\n". Otherwise
// visits the selected rows in ascending row order: reads the file's records first when
// the load left them to the batch (ctx.rowsToRead), resets the file's error record, runs
// `work`, then on success `onSuccess` (default: RefreshBothRows) and a progress step. A
// failure of either is recorded in the file's error record and the loop goes on. The
// copies that rewrites hand to the batch's CopyBatch are flushed together and renamed a
// few dozen at a time; the rows of the files worked on meanwhile wait for that, and are
// then finished in order (a copy that could not replace its file fails that file). Each
// visited row is reported to ctx.changes in both lists. Before each file the reporter
// pumps; once it says cancelled() the loop stops there. At the end the progress ends
// (EndProgress) and the status line reads "Status: <word> <done> of <total> Files", also
// when no file was done, or StoppedStatusLine when the user stopped the batch.
BatchOutcome RunBatch(OperationContext& ctx, std::string_view word, const BatchStep& work,
                      const BatchStep& onSuccess = {});

}  // namespace virelo
