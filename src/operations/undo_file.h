// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "operations/journal_records.h"

namespace virelo {

// The words of the Status column for a file an undo leaves as it is.
inline constexpr const char* kUndoFileGoneMessage = "The file is no longer where the batch left it; it was not undone";
inline constexpr const char* kUndoFileChangedMessage =
    "The file was changed by another program after the batch; it was left as it is";
inline constexpr const char* kUndoNameTakenMessage =
    "Another file now has the file's former name; the file was left as it is";

// Gives one file of the journal back what it held before its batch: its tags in front of
// and behind the audio, byte for byte, and its former name and folder. The audio is never
// touched: tags of the same sizes as the present ones are written over them in place,
// others through a complete copy that replaces the file (as every tag edit does). A file
// that is gone, or that another program changed after the batch (its state differs from
// the one recorded, or its audio is not as long as before), is refused (FileRefused) and
// left as it is, and so is one whose former name another file has taken meanwhile. With
// `keepTimes` the modification time stays as it is. Other failures raise FileError.
void UndoFile(const JournalEntry& entry, bool keepTimes);

}  // namespace virelo
