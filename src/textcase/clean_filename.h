// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "textcase/case_settings.h"

namespace virelo {

// Gives the file the case-corrected form of its name, in the same folder, with its
// extension (the name's last four characters) in lower case: "/m/THE_BEST.MP3" becomes
// "/m/The Best.mp3". Returns the new full path.
//
// Never replaces another file; a name that is already clean is no change, and a name
// that differs only in letter case is changed also on a file system that ignores case.
// Raises FileError when the file cannot be made writable, and std::system_error with the
// errno when the rename fails, or with EINVAL when the name corrects to nothing (only
// underscores, "%20" and white space); the file then keeps its name.
std::string CleanFilename(const std::string& path, const CaseSettings& settings);

}  // namespace virelo
