// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

#include "model/list_columns.h"
#include "model/workspace.h"

namespace virelo {

// The name a typed name gives the file: the typed text as it is when it ends in ".mp3"
// (in any letter case), else the text with ".mp3" appended, so that the file keeps being
// an MP3 file the next load finds. An empty text stays empty (and is refused).
std::string NameWithMp3Extension(const std::string& typedName);

// The bytes of a file name in front of its ".mp3" (in any letter case): the part the name
// editor selects for retyping. The whole name when it has no such ending, or is nothing
// but it.
std::size_t NameStemLength(const std::string& name);

// Renames the file of a row to the name typed into its FileName cell: the new path is the
// folder of the row's path followed by NameWithMp3Extension of the typed text. The row's
// outcome is reset, the file made writable and moved in one rename that never
// replaces another file; on success both lists' path record holds the new path and name.
// On failure the file and the location stay as they were and the outcome holds
// why: the file error of the attribute change, or the errno of the move (a name holding a
// character that names may not hold, or a control character, is refused as an invalid
// argument, and an empty name the same way). Returns whether the file was renamed.
bool RenameInPlace(Workspace& ws, ListKind list, int row, const std::string& typedName);

}  // namespace virelo
