// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "operations/operation_context.h"

namespace virelo {

// What the user changed on the editor since the current row was shown.
struct PendingEdits {
  bool pageModified = false;  // the tag page of the current tab was edited
  bool lyricsEdited = false;  // the Lyrics page's text was edited (ID3v2.x list only)
};

// Writes the pending edits of the current list's `row` into its file, as the lists do when
// the selection moves on: on the ID3v1.1 tab the ticked fields of the ID3v1.1 page, on the
// ID3v2.x tab those of the ID3v2.x page, on the Lyrics tab the lyrics (trailing white space
// removed; an empty text removes them). Then the file's rows in both lists are read again
// and reported to ctx.changes. Nothing is written when nothing is pending. A failure is
// returned as the text a message box shows (empty on success); the rows are then not
// read again and no Status is recorded.
std::string CommitEdits(OperationContext& ctx, int row, const PendingEdits& edits);

}  // namespace virelo
