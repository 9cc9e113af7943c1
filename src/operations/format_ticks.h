// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "formats/active_formats.h"
#include "operations/operation_context.h"

namespace virelo {

// The boxes "Use Filename Format" and "Use Directory Format" and the choice of a format
// from their lists, as they change the editor page of the current tab: the fields a
// ticked format fills are taken away (disabled and unticked), and while either box is
// ticked the page's other fields are unticked too, so that only what the user ticks
// again is written from the page.
enum class FormatKind { filename, directory };

// A box was ticked or unticked (ctx.formats.useFilenameFormat / useDirFormat follow).
// Unticking gives the format's fields back and ticks every field of the page.
void SetUseFormat(OperationContext& ctx, FormatKind kind, bool ticked);

// Entry `index` of a format's list, whose text is `text`, was chosen. The text is parsed
// (the parser shows its message for a rejected one; false then, and nothing changed); the
// fields of the format it replaces are given back, and it becomes the active format of
// ctx.formats and of `active` (its text and selected entry).
bool ChooseFormat(OperationContext& ctx, ActiveFormats& active, FormatKind kind, int index, const std::string& text);

// A tab switch while a box is ticked: the page being left gets the ticked formats' fields
// back and every field ticked; the page opened loses them and every field is unticked.
// With neither box ticked both change nothing.
void GiveBackFormatFields(OperationContext& ctx);
void TakeAwayFormatFields(OperationContext& ctx);

}  // namespace virelo
