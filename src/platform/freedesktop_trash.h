// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ctime>
#include <string>

#include "platform/trash_folder.h"

namespace virelo {

// Moves one file into the freedesktop.org trash, the trash the desktop's file manager
// shows, from where the user can restore it: the home trash for a file on the home's file
// system, the trash at the top of its own mount for a file on another disk (see
// TrashFolderFor). The file's NAME.trashinfo (its original path and the deletion time) is
// created exclusively under info/, so that two programs trashing at once never take the
// same name, and written and flushed before the file is moved under files/ by a rename
// that never replaces anything; when the move fails, the trashinfo is removed again. A
// symbolic link is moved itself, not the file it points to. The file is never copied.
// False, with `failure` filled, when the file was not moved (it is then still where it was).
bool MoveToTrash(const std::string& path, TrashFailure& failure);

// The text of a .trashinfo file for a file deleted from `pathInInfo` at `when` (local
// time): the path percent-encoded except for unreserved characters and "/". The path is
// absolute for the home trash and relative to the mount point for a topdir trash.
std::string TrashInfoText(const std::string& pathInInfo, std::time_t when);

}  // namespace virelo
