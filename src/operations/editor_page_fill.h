// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/workspace.h"
#include "operations/operation_context.h"
#include "operations/tab.h"

namespace virelo {

// Fills the texts of the tab's editor page from a row of the tab's list: each field takes
// the cell of its column (Title 1, Artist 2, Album 3, Year 4, Comment 5, Track 6, Genre 7);
// a row that is not in the list gives empty texts. The ID3v1.1 page then takes the track
// as a whole number (an empty or unreadable track is 0) and the genre as the first name
// of the genre list that begins with the cell's text, or "Other" when none does; the two
// numbers the writers take follow. The ID3v2.x page keeps the cells' texts. The ticks
// and enabled states stay, no field differs (see differing_fields.h for several rows);
// the Lyrics tab has no page.
void FillEditorPage(EditorValues& editor, Tab tab, const Workspace& ws, int row);

// The button Empty: clears Title, Artist, Album, Comment and Year, and sets the genre to
// "Other", each field then one value for all selected files; the ID3v1.1 track becomes 0 (its genre number "Other"), the ID3v2.x track
// empty.
void EmptyEditorPage(EditorValues& editor, Tab tab);

}  // namespace virelo
