// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "operations/batch_frame.h"
#include "operations/operation_context.h"
#include "operations/undo_journal.h"

namespace virelo {

// The status word of an undo: "Status: Undone <done> of <total> Files".
inline constexpr std::string_view kStatusUndone = "Undone";
inline constexpr std::string_view kNothingToUndoMessage = "There is no batch that can be undone.";

// The caption of the command that takes back a batch of this status word, naming the
// command that ran it: "Undo Write Tags", "Undo Rename Files".
std::string UndoCaption(std::string_view word);

// Takes back the batch the journal recorded, as a batch of its own: every recorded file
// gets back its tags and its former name and folder (UndoFile), in the order the batch
// visited them; the folders its moves created are removed when that leaves them empty.
// A file the current list shows gets the outcome in its Status and its rows
// read again (with its former name); the failures of files no row shows are named in one
// message at the end. The status line counts the files undone. The journal is cleared
// afterwards, whatever the outcome: an undo is not undone itself.
BatchOutcome UndoLastBatch(OperationContext& ctx, UndoJournal& journal);

}  // namespace virelo
