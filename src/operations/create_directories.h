#pragma once

#include "operations/operation_context.h"

namespace virelo {

// The message of Create Directory when "Use Directory Format" is not ticked.
inline constexpr const char* kCheckDirectoryFormatMessage = "Please specify and check the directory format box";

// Create Directory ("Created Directories"): moves every selected file along the active
// directory format, creating the folders it names. Nothing happens on the Lyrics tab.
void OnCreateDirectory(OperationContext& ctx);

}  // namespace virelo
