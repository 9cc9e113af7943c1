// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "settings/rename_options.h"
#include "operations/batch_plan.h"
#include "operations/operation_context.h"

namespace virelo {

// Rename Files. With "Use Filename Format" and/or "Use Directory Format" ticked, runs
// RenameSelectedFiles and returns true; with neither it returns false and changes
// nothing, and the caller starts the in-place edit of the current row's file name.
bool RenameFiles(OperationContext& ctx);

// Renames every selected file along the active filename format (in its own folder) and
// then moves it along the active directory format, as ticked, taking the tag of the
// current tab's list (the ID3v2 tag on the Lyrics tab). Both lists show each new path as
// soon as it exists. A failed rename or move is recorded in the file's Status (a move
// that fails leaves the file where it was, the reason naming the folder). The current
// folder is kept. Status words: "Renamed using Filename Format", "Renamed using Directory
// Format", "Renamed using Filename && Directory Format".
void RenameSelectedFiles(OperationContext& ctx);

// Moves the file of a row of the current list along the active directory format, taking
// the tag of that list. Returns the new full path; a file that is not moved raises
// FileFailure (see MoveToDirectoryFormat), or FileRefused when the tag gives no folder
// name: a file without that tag with the words of its TagInfo column ("No ID3v1.1 Tag"),
// a tag without the fields the levels name with those fields.
// With a plan (a preview) the move only goes into it.
std::string MoveRowToDirectoryFormat(OperationContext& ctx, int row, const RenameOptions& options,
                                     FilePlan* plan = nullptr);

// The preview of Rename Files: what RenameSelectedFiles would do to each selected file,
// through the same steps, with nothing renamed or moved and no folder created. An empty
// plan when neither format is ticked.
BatchPlan PlanRenameFiles(OperationContext& ctx);

}  // namespace virelo
