// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/records.h"
#include "operations/batch_frame.h"
#include "operations/operation_context.h"

namespace virelo {

// A file's records in both lists: the one of the visited row and the one the other list
// shows for the same full path.
struct FileRows {
  ID3v1Record& v1;
  ID3v2Record& v2;
};

// Finds the file's row in the other list. A file the other list does not show (the lists
// went out of step) raises FileError instead of working on some other file's texts.
FileRows RowsOfFile(OperationContext& ctx, const BatchItem& item);

}  // namespace virelo
