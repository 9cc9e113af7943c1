// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "operations/batch_plan.h"
#include "operations/operation_context.h"

namespace virelo {

// The message of Create Directory when "Use Directory Format" is not ticked.
inline constexpr const char* kCheckDirectoryFormatMessage = "Please specify and check the directory format box";

// Create Directory ("Created Directories"): moves every selected file along the active
// directory format, creating the folders it names. A file that is not moved is a failed
// file: its Status gives the reason and it is not counted. Nothing happens on the Lyrics
// tab.
void CreateFolders(OperationContext& ctx);

// The preview of Create Directory: where each selected file would go, through the same
// steps, with no folder created and nothing moved. Without "Use Directory Format" the same
// message as the command, and a refused plan; an empty plan on the Lyrics tab.
BatchPlan PlanCreateFolders(OperationContext& ctx);

}  // namespace virelo
