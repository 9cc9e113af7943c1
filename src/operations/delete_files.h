// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include "operations/batch_frame.h"
#include "operations/operation_context.h"
#include "operations/trash.h"

namespace virelo {

// Delete File: moves the selected files of the current list to the trash once the trash
// confirms the number of files. A file that went to the trash leaves both lists' views
// (its records stay until the next load); a file that could not be moved keeps its rows
// and shows why in its Status. The status line ends as "Status: <rows left> Files" and
// the selection is cleared.
//
// When the move is declined nothing is deleted and `refreshList` (the caller's "Refresh
// List", if any) reloads the folder.
BatchOutcome DeleteFiles(OperationContext& ctx, Trash& trash, const std::function<void()>& refreshList = {});

}  // namespace virelo
