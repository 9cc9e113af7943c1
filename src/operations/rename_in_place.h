#pragma once

#include <string>

#include "model/list_columns.h"
#include "model/workspace.h"

namespace virelo {

// Renames the file of a row to the name typed into its FileName cell: the new path is the
// folder of the row's path followed by the typed text as it is. The row's error record is
// reset, the file made writable and moved in one rename that never replaces another file;
// on success both lists' path record holds the new path and name. On failure the file and
// the path record stay as they were and the error record holds why: the file error of the
// attribute change, or the errno of the move (a name holding a character that names may
// not hold, or a control character, is refused as an invalid argument, and an empty name
// the same way). Returns whether the file was renamed.
bool RenameInPlace(Workspace& ws, ListKind list, int row, const std::string& typedName);

}  // namespace virelo
