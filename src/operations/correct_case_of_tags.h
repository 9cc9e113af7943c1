// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "operations/operation_context.h"

namespace virelo {

// "Corrected Case of Tags": corrects the letter case of the tag of every selected file,
// the ID3v1.1 tag on the ID3v1.1 tab and the ID3v2 tag on the other two, with the
// time-stamp rule; both rows are read again afterwards.
void CorrectCaseOfTags(OperationContext& ctx);

}  // namespace virelo
