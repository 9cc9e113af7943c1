// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "operations/operation_context.h"

namespace virelo {

// "Cleaned ID3v1.1 Tags", on any tab: zero-pads the text fields of every selected file's
// ID3v1.1 tag and clears its marker byte, with the time-stamp rule. A file without an
// ID3v1.1 tag stays as it is and counts as done.
void CleanID3v1Tags(OperationContext& ctx);

}  // namespace virelo
