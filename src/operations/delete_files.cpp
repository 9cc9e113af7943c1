// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/delete_files.h"

#include <algorithm>
#include <cerrno>
#include <set>
#include <string>
#include <vector>

#include "model/file_failure.h"
#include "model/row_index.h"
#include "operations/batch_journal.h"
#include "operations/list_rows.h"
#include "operations/status_words.h"

namespace virelo {

namespace {

// Takes the trashed files out of a view, keeping the order of the others.
template <typename Record>
void RemoveFromView(std::vector<Record*>& view, const std::set<const FileLocation*>& gone) {
  std::erase_if(view, [&](const Record* r) { return gone.count(r->location) != 0; });
}

// The rows of a list that show the trashed files, ascending, numbered before the removal.
std::vector<int> RowsShowing(const Workspace& ws, ListKind list, const std::set<const FileLocation*>& gone) {
  std::vector<int> rows;
  for (int row = 0; row < RowCount(ws, list); ++row) {
    if (gone.count(&RowLocation(ws, list, row)) != 0) rows.push_back(row);
  }
  return rows;
}

// Stands in for the context's listener while the trash takes the files, passing on the
// changed rows of the files that stay: the rows of trashed files are reported once, as
// removed, when the batch is over.
class KeptRowChanges : public ListChanges {
 public:
  KeptRowChanges(OperationContext& ctx, const std::set<const FileLocation*>& gone)
      : ctx_(ctx), next_(*ctx.changes), gone_(gone) {
    ctx_.changes = this;
  }
  ~KeptRowChanges() override { ctx_.changes = &next_; }
  KeptRowChanges(const KeptRowChanges&) = delete;
  KeptRowChanges& operator=(const KeptRowChanges&) = delete;

  void rowChanged(ListKind list, int row) override {
    if (gone_.count(&RowLocation(ctx_.workspace, list, row)) == 0) next_.rowChanged(list, row);
  }
  void rowsRemoved(ListKind list, const std::vector<int>& rows) override { next_.rowsRemoved(list, rows); }
  void listRebuilt(ListKind list) override { next_.listRebuilt(list); }

 private:
  OperationContext& ctx_;
  ListChanges& next_;
  const std::set<const FileLocation*>& gone_;
};

// The outcome of a file the trash did not take: its errno (EIO when it gave none) and
// its reason in words.
FileOutcome TrashOutcome(const TrashFailure& failure) {
  FileOutcome outcome;
  outcome.osError = failure.osError != 0 ? failure.osError : EIO;
  outcome.reason = failure.reason;
  return outcome;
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
  std::set<const FileLocation*> gone;
  const auto moveToTrash = [&](const BatchItem& item) {
    TrashFailure failure;
    if (!trash.moveToTrash(item.path, failure)) throw FileFailure(TrashOutcome(failure));
  };
  // A trashed file's rows are not read again: the file is gone.
  const auto trashed = [&](const BatchItem& item) { gone.insert(&RowLocation(ws, ctx.currentList(), item.row)); };
  {
    KeptRowChanges keptRows(ctx, gone);
    // A file in the trash cannot be given back by its tags and name: the batch cannot be undone.
    const UnrecordedBatch unrecorded(ctx);
    outcome = RunBatch(ctx, kStatusDeletedFiles, moveToTrash, trashed);
  }
  const std::vector<int> goneV1 = RowsShowing(ws, ListKind::v1, gone);
  const std::vector<int> goneV2 = RowsShowing(ws, ListKind::v2, gone);
  RemoveFromView(ws.id3v1Rows, gone);
  RemoveFromView(ws.id3v2Rows, gone);
  RebuildRowIndex(ws);
  ctx.selectedRows.clear();
  if (!goneV1.empty()) ctx.changes->rowsRemoved(ListKind::v1, goneV1);
  if (!goneV2.empty()) ctx.changes->rowsRemoved(ListKind::v2, goneV2);

  const std::string line = "Status: " + std::to_string(RowCount(ws, ctx.currentList())) + " Files";
  ctx.progress.statusLine = line;
  ctx.reporter.setStatusLine(line);
  return outcome;
}

}  // namespace virelo
