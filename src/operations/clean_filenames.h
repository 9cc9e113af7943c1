// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "operations/operation_context.h"

namespace virelo {

// "Cleaned Filename": gives every selected file the case-corrected form of its name;
// both lists show the new path. A file whose name corrects to nothing, or whose new name
// is taken, keeps its name and shows the failure. The current folder is kept.
void CleanFilenames(OperationContext& ctx);

}  // namespace virelo
