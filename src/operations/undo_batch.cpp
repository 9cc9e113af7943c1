// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/undo_batch.h"

#include <optional>
#include <utility>
#include <vector>

#include "model/outcome_of_exception.h"
#include "model/row_index.h"
#include "operations/list_rows.h"
#include "operations/status_words.h"
#include "operations/undo_file.h"
#include "operations/undo_folders.h"
#include "platform/birth_time.h"
#include "platform/sync_group.h"

namespace virelo {

namespace {

struct CaptionOfWord {
  std::string_view word;
  std::string_view command;
};

constexpr CaptionOfWord kCommands[] = {
    {kStatusMassTagged, "Write Tags"},
    {kStatusTaggedFilename, "Write Tags"},
    {kStatusTaggedDirectory, "Write Tags"},
    {kStatusTaggedBoth, "Write Tags"},
    {kStatusTaggedLyrics, "Write Tags"},
    {kStatusCopiedTags, "Copy Tags"},
    {kStatusSynchronizedTags, "Synchronize Tags"},
    {kStatusRemovedAllTags, "Remove Tags"},
    {kStatusRemovedAllLyrics, "Remove Tags"},
    {kStatusRemovedNonID3, "Remove All Non-ID3 Tags"},
    {kStatusCleanedID3v1, "Clean ID3v1.1 Tags"},
    {kStatusRenamedFilename, "Rename Files"},
    {kStatusRenamedDirectory, "Rename Files"},
    {kStatusRenamedBoth, "Rename Files"},
    {kStatusCreatedDirectories, "Create Directory"},
    {kStatusCleanedFilename, "Clean Filenames"},
    {kStatusCorrectedCase, "Correct Case of Tags"},
};

void ShowStatusLine(OperationContext& ctx, const std::string& line) {
  ctx.progress.statusLine = line;
  ctx.reporter.setStatusLine(line);
}

// Undoes one file, and removes the folders its move created when they are left empty;
// the outcome of the failure, if any. `batchStart` is the birth of the batch's record.
FileOutcome UndoOne(const OperationContext& ctx, const JournalEntry& entry, const std::optional<timespec>& batchStart) {
  try {
    UndoFile(entry, ctx.keepTimes());
    if (entry.hasAfter && entry.pathAfter != entry.path && batchStart)
      RemoveFoldersLeftEmpty(entry.pathAfter, entry.path, *batchStart);
  } catch (...) {
    return OutcomeOfCurrentException(kNoMemoryForWorkText);
  }
  return {};
}

bool Failed(const FileOutcome& outcome) { return !outcome.IsOk(); }

// Shows the outcome in the file's row of the current list and reads both its rows again
// after an undo that went through; false when that read failed.
bool ShowInRow(OperationContext& ctx, int row, const JournalEntry& entry, FileOutcome outcome) {
  Workspace& ws = ctx.workspace;
  const bool undone = !Failed(outcome);
  if (undone) {
    UpdateRowFile(ws, ctx.currentList(), row, entry.path);
    try {
      RefreshBothRows(ctx, BatchItem{row, entry.path});
    } catch (...) {
      outcome = OutcomeOfCurrentException(kNoMemoryForWorkText);
    }
  }
  SetRowStatus(ctx, row, outcome);
  ctx.changes->rowChanged(ctx.currentList(), row);
  const int otherRow = RowOfSameFile(ws, ctx.currentList(), row, ctx.otherList());
  if (otherRow >= 0) ctx.changes->rowChanged(ctx.otherList(), otherRow);
  return undone && !Failed(outcome);
}

}  // namespace

std::string UndoCaption(std::string_view word) {
  for (const CaptionOfWord& known : kCommands) {
    if (known.word == word) return "Undo " + std::string(known.command);
  }
  return "Undo " + std::string(word);
}

BatchOutcome UndoLastBatch(OperationContext& ctx, UndoJournal& journal) {
  BatchOutcome outcome;
  ReadyGuard guard(ctx);
  if (!guard.acquired()) return outcome;
  const JournalContents contents = journal.read();
  if (contents.entries.empty()) {
    journal.clear();
    ctx.reporter.message(std::string(kNothingToUndoMessage));
    return outcome;
  }
  const std::optional<timespec> batchStart = BirthTime(journal.filePath());
  const int total = static_cast<int>(contents.entries.size());
  StartProgress(ctx, kStatusUndone, total);
  std::string unlisted;  // the failures of files no row shows
  SyncGroup writes;      // the tags written in place are flushed together, as a batch's are
  for (const JournalEntry& entry : contents.entries) {
    // Between two files the window may repaint; an undo is not stopped half-way, as its
    // record goes with it.
    ctx.reporter.pump();
    ++outcome.selected;
    const std::string& path = entry.hasAfter ? entry.pathAfter : entry.path;
    const int row = FindRowByPath(ctx.workspace, ctx.currentList(), path);
    const FileOutcome result = UndoOne(ctx, entry, batchStart);
    bool undone = !Failed(result);
    if (row >= 0) {
      undone = ShowInRow(ctx, row, entry, result);
    } else if (!undone) {
      unlisted += "\n" + path + ": " + result.GetStatusText();
    }
    if (!undone) continue;
    ++outcome.succeeded;
    StepProgress(ctx);
  }
  if (const int err = writes.Flush(); err != 0) {
    ctx.reporter.message(FlushFailureMessage(err));
    ctx.writesUnconfirmed = true;
  }
  journal.clear();
  EndProgress(ctx);
  if (outcome.succeeded == 0) {
    // With no file undone the line would still read "Status:"; it says "0 of n" instead.
    ShowStatusLine(ctx, "Status: " + std::string(kStatusUndone) + " 0 of " + std::to_string(total) + " Files");
  }
  if (!unlisted.empty()) ctx.reporter.message("These files were not undone:" + unlisted);
  return outcome;
}

}  // namespace virelo
