// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "operations/operation_context.h"
#include "operations/tab.h"

namespace virelo {

// The editor page a tab shows: the ID3v1.1 page on the ID3v1.1 tab, the ID3v2.x page on
// the ID3v2.x tab; none on the Lyrics tab.
EditorPage* EditorPageOfTab(EditorValues& editor, Tab tab);

// The buttons All, None and Invert of an editor page: they tick, untick or turn over the
// check box of every enabled field of the tab's page; a disabled field (one a format
// fills) keeps its tick. No page, nothing changes.
void TickAllFields(EditorValues& editor, Tab tab);
void UntickAllFields(EditorValues& editor, Tab tab);
void InvertFieldTicks(EditorValues& editor, Tab tab);

}  // namespace virelo
