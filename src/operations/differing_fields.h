// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "model/workspace.h"
#include "operations/operation_context.h"
#include "operations/tab.h"

namespace virelo {

// Several files selected at once: a field whose cell differs among the selected rows is
// shown empty, with the hint kDifferentValuesHint, instead of one file's value as if it
// were everyone's; it is marked `differs` and no write touches it (EditorField::writes),
// so each file keeps its own value, until the user types a value into it.
inline constexpr const char* kDifferentValuesHint = "(different values)";

// Fills the tab's page from the current `row` (FillEditorPage), then marks each field whose
// cell is not the same in all `selectedRows`: its text becomes empty and `differs` true.
// With fewer than two selected rows no field differs.
void FillEditorPageFromSelection(EditorValues& editor, Tab tab, const Workspace& ws, int row,
                                 const std::vector<int>& selectedRows);

// What the user left in a field's box when the page is read back: a field that differs
// takes the text only when the user typed into it (`typed`), and then holds that one value
// for every file; any other field takes the text as it is.
void TakeFieldText(EditorField& field, const std::string& text, bool typed);

}  // namespace virelo
