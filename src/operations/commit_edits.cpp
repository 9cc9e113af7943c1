// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/commit_edits.h"

#include "model/row_index.h"
#include "operations/batch_frame.h"
#include "operations/list_rows.h"
#include "operations/lyrics_tagging.h"
#include "operations/write_tags.h"

namespace virelo {

namespace {

bool SomethingPending(Tab tab, const PendingEdits& edits) {
  if (tab == Tab::id3v1) return edits.pageModified;
  return edits.pageModified || edits.lyricsEdited;
}

}  // namespace

std::string CommitEdits(OperationContext& ctx, int row, const PendingEdits& edits) {
  const ListKind list = ctx.currentList();
  if (!IsValidRow(ctx.workspace, list, row) || !SomethingPending(ctx.currentTab, edits)) return {};
  BatchFile file(RowPath(ctx.workspace, list, row));
  const BatchItem item{row, file.path(), &file};
  try {
    if (ctx.currentTab == Tab::lyrics) {
      WriteLyricsFile(ctx, file, ctx.editor.lyrics);
    } else {
      WriteEditorFields(ctx, file);
    }
  } catch (...) {
    // The message names what went wrong as the Status column would, without "ERROR: ".
    const std::string text = OutcomeOfCurrentException(kNoMemoryForWorkText).GetStatusText();
    return text.rfind("ERROR: ", 0) == 0 ? text.substr(7) : text;
  }
  try {
    RefreshBothRows(ctx, item);
  } catch (...) {
    // The file was written; a row that cannot be read again shows why in its Status.
    SetRowStatus(ctx, row, OutcomeOfCurrentException(kNoMemoryForWorkText));
  }
  ctx.changes->rowChanged(list, row);
  const int otherRow = RowOfSameFile(ctx.workspace, list, row, ctx.otherList());
  if (otherRow >= 0) ctx.changes->rowChanged(ctx.otherList(), otherRow);
  return {};
}

}  // namespace virelo
