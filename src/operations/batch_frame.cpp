// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/batch_frame.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "model/outcome_of_exception.h"
#include "model/row_index.h"
#include "operations/batch_journal.h"
#include "operations/list_rows.h"
#include "operations/rows_to_read.h"
#include "operations/status_words.h"
#include "platform/copy_batch.h"
#include "platform/sync_group.h"

namespace virelo {

ReadyGuard::ReadyGuard(OperationContext& ctx) : ctx_(ctx), acquired_(ctx.ready) {
  if (acquired_) ctx_.ready = false;
}

ReadyGuard::~ReadyGuard() {
  if (acquired_) ctx_.ready = true;
}

CurrentFolderKeeper::CurrentFolderKeeper(OperationContext& ctx)
    : ctx_(ctx), folder_(ctx.workspace.currentFolder) {}

CurrentFolderKeeper::~CurrentFolderKeeper() { ctx_.workspace.currentFolder = folder_; }

std::string DisplayedStatusLine(const std::string& statusLine) {
  std::string shown;
  shown.reserve(statusLine.size());
  for (std::size_t i = 0; i < statusLine.size(); ++i) {
    shown += statusLine[i];
    if (statusLine[i] == '&' && i + 1 < statusLine.size() && statusLine[i + 1] == '&') ++i;
  }
  return shown;
}

namespace {

void ShowStatusLine(OperationContext& ctx, std::string line) {
  ctx.progress.statusLine = line;
  ctx.reporter.setStatusLine(line);
}

void ShowDoneLine(OperationContext& ctx) {
  const ProgressState& p = ctx.progress;
  ShowStatusLine(ctx, "Status: " + p.operation + " " + std::to_string(p.done) + " of " +
                          std::to_string(p.total) + " Files");
}

// A visited row shows a new Status (and usually new texts) in both lists.
void ReportRowChanged(OperationContext& ctx, const BatchItem& item) {
  ctx.changes->rowChanged(ctx.currentList(), item.row);
  const int otherRow = RowOfSameFile(ctx.workspace, ctx.currentList(), item.row, ctx.otherList());
  if (otherRow >= 0) ctx.changes->rowChanged(ctx.otherList(), otherRow);
}

// Runs one step of a file; false when it failed (the failure is then in the file's outcome).
template <typename Step>
bool RunStep(OperationContext& ctx, const BatchItem& item, Step step) {
  try {
    errno = 0;
    step();
  } catch (...) {
    SetRowStatus(ctx, item.row, OutcomeOfCurrentException(kNoMemoryForWorkText));
    return false;
  }
  return true;
}

// Runs one file's work, its outcome reset first.
bool RunWork(OperationContext& ctx, const BatchItem& item, const BatchStep& work) {
  SetRowStatus(ctx, item.row, FileOutcome{});
  return RunStep(ctx, item, [&] { work(item); });
}

// Runs one file's success step (by default the refresh of its rows).
bool RunSuccessStep(OperationContext& ctx, const BatchItem& item, const BatchStep& onSuccess) {
  return RunStep(ctx, item, [&] {
    if (onSuccess) {
      onSuccess(item);
    } else {
      RefreshBothRows(ctx, item);
    }
  });
}

// A file whose work is done and whose row waits for the batch's copies to be renamed.
struct WorkedFile {
  std::unique_ptr<BatchFile> file;
  BatchItem item;
  bool worked;
};

FileOutcome StatusOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (...) {
    return OutcomeOfCurrentException(kNoMemoryForWorkText);
  }
}

// Tells the batch's journal, on every way out of a file's finish, where the file is now.
class JournalAfterFile {
 public:
  JournalAfterFile(OperationContext& ctx, const BatchItem& item) : ctx_(ctx), item_(item) {}
  ~JournalAfterFile() {
    if (ctx_.journal == nullptr || !IsValidRow(ctx_.workspace, ctx_.currentList(), item_.row)) return;
    ctx_.journal->fileChanged(item_.path, RowPath(ctx_.workspace, ctx_.currentList(), item_.row));
  }
  JournalAfterFile(const JournalAfterFile&) = delete;
  JournalAfterFile& operator=(const JournalAfterFile&) = delete;

 private:
  OperationContext& ctx_;
  const BatchItem& item_;
};

// Renames the waiting copies over their files, then finishes the rows in order: a file
// whose copy could not take its place gets that failure; the others their success step.
void FinishWorkedFiles(OperationContext& ctx, CopyBatch& copies, std::vector<WorkedFile>& worked,
                       const BatchStep& onSuccess, BatchOutcome& outcome) {
  const std::vector<CopyBatch::Failure> failures = copies.Commit();
  for (const WorkedFile& done : worked) {
    const JournalAfterFile journalled(ctx, done.item);
    bool succeeded = done.worked;
    for (const CopyBatch::Failure& failure : failures) {
      if (failure.owner != done.item.row || !succeeded) continue;
      SetRowStatus(ctx, done.item.row, StatusOf(failure.error));
      succeeded = false;
    }
    if (succeeded) {
      // The copy that replaced the file, still open: its rows are read from it.
      done.file->Adopt(copies.TakeRenamed(done.item.row));
      succeeded = RunSuccessStep(ctx, done.item, onSuccess);
    }
    ReportRowChanged(ctx, done.item);
    if (!succeeded) continue;
    ++outcome.succeeded;
    StepProgress(ctx);
  }
  worked.clear();
  copies.DropRenamed();
}

}  // namespace

void StartProgress(OperationContext& ctx, std::string_view word, int total) {
  ProgressState& p = ctx.progress;
  p.total = total;
  p.operation = std::string(word);
  p.done = 0;
  p.barPosition = 0;
  p.percentText = "0%";
  ctx.reporter.startProgress(p.operation, total);
  ShowStatusLine(ctx, "Status:");
}

void StepProgress(OperationContext& ctx) {
  ProgressState& p = ctx.progress;
  ++p.done;
  ++p.barPosition;
  ctx.reporter.stepProgress();
  ShowDoneLine(ctx);
  if (p.total <= 0 || p.done >= p.total) {
    // The end (a step beyond the announced total, or a total of 0, ends it as well, so
    // no percentage above 100 and no division by zero can occur).
    p.barPosition = 0;
    p.percentText.clear();
    return;
  }
  const auto percent = static_cast<std::uint64_t>(p.done) * 100u / static_cast<std::uint64_t>(p.total);
  p.percentText = std::to_string(percent) + "%";
}

void EndProgress(OperationContext& ctx) {
  ctx.progress.barPosition = 0;
  ctx.progress.percentText.clear();
  ctx.reporter.endProgress();
}

std::string StoppedStatusLine(int visited, int total) {
  return "Status: Stopped after " + std::to_string(visited) + " of " + std::to_string(total) + " Files";
}

void SetRowStatus(OperationContext& ctx, int row, const FileOutcome& status) {
  FileOutcome& record = RowOutcome(ctx.workspace, ctx.currentList(), row);
  record.cause = status.cause;
  record.osError = status.osError;
  record.reason = status.reason;
  record.note = status.note;
}

void RestoreTimesIfKept(const OperationContext& ctx, const std::string& path, const FileTimes& times) {
  if (ctx.keepTimes()) RestoreTimes(path, times);
}

void RestoreTimesIfKept(const OperationContext& ctx, const BatchFile& file, const FileTimes& times) {
  if (ctx.keepTimes()) RestoreTimes(file, times);
}

void RefreshBothRows(OperationContext& ctx, const BatchItem& item) {
  Workspace& ws = ctx.workspace;
  const int otherRow = RowOfSameFile(ws, ctx.currentList(), item.row, ctx.otherList());
  const File* open = item.file != nullptr ? item.file->Current() : nullptr;
  RefreshFileRows(ws, ctx.currentList(), item.row, otherRow, open);
}

std::vector<int> SelectedRowsInOrder(const OperationContext& ctx) {
  std::vector<int> rows;
  for (int row : ctx.selectedRows) {
    if (IsValidRow(ctx.workspace, ctx.currentList(), row)) rows.push_back(row);
  }
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

BatchOutcome RunBatch(OperationContext& ctx, std::string_view word, const BatchStep& work,
                      const BatchStep& onSuccess) {
  const std::vector<int> rows = SelectedRowsInOrder(ctx);
  BatchOutcome outcome;
  StartProgress(ctx, word, static_cast<int>(rows.size()));
  if (rows.empty()) {
    ctx.reporter.message(std::string(kNoItemsSelectedMessage));
    return outcome;
  }
  if (ctx.journal != nullptr) {
    std::vector<std::string> paths;
    paths.reserve(rows.size());
    for (int row : rows) paths.push_back(RowPath(ctx.workspace, ctx.currentList(), row));
    ctx.journal->batchStarts(word, paths);
  }
  SyncGroup writes;  // the files' writes are flushed together, every few hundred and at the end
  CopyBatch copies;  // the copies of rewritten files are flushed together, then renamed
  std::vector<WorkedFile> worked;
  for (int row : rows) {
    // Between two files, never inside one: a stop leaves every file whole.
    ctx.reporter.pump();
    if (ctx.reporter.cancelled()) {
      outcome.cancelled = true;
      break;
    }
    ++outcome.selected;
    auto file = std::make_unique<BatchFile>(RowPath(ctx.workspace, ctx.currentList(), row));
    if (ctx.rowsToRead != nullptr) ctx.rowsToRead->ReadForBatch(ctx.workspace, ctx.currentList(), row, *file);
    const BatchItem item{row, file->path(), file.get()};
    copies.SetOwner(row);
    if (ctx.journal != nullptr) ctx.journal->fileWillChange(item.path);
    const bool succeeded = RunWork(ctx, item, work);
    worked.push_back(WorkedFile{std::move(file), item, succeeded});
    // The rows wait while copies do, in order; each one may hold its file open.
    if (copies.Empty() || copies.Full() || worked.size() >= 2 * copies.Capacity()) {
      FinishWorkedFiles(ctx, copies, worked, onSuccess, outcome);
    }
  }
  FinishWorkedFiles(ctx, copies, worked, onSuccess, outcome);
  if (ctx.journal != nullptr) ctx.journal->batchEnded(ctx.reporter);
  if (const int err = writes.Flush(); err != 0) {
    ctx.reporter.message(FlushFailureMessage(err));
    ctx.writesUnconfirmed = true;
  }
  EndProgress(ctx);
  if (outcome.cancelled) {
    ShowStatusLine(ctx, StoppedStatusLine(outcome.selected, static_cast<int>(rows.size())));
  } else if (outcome.succeeded == 0) {
    // With no file done the line would still read "Status:"; it says "0 of n" instead.
    ShowDoneLine(ctx);
  }
  return outcome;
}

}  // namespace virelo
