// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace virelo {

// Gives a file a new name (or place) without ever replacing another file, like
// MoveFileNoReplace. In addition, a new name that already leads to this very file (the
// same name, or one that differs only in letter case on a file system that ignores case,
// such as a FAT memory card) is not taken for another file: the name is changed through a
// temporary name in the same folder. Returns 0 or the errno (EEXIST when another file
// has the new name); on failure the file keeps its old name.
int RenameNoReplace(const std::string& from, const std::string& to);

}  // namespace virelo
