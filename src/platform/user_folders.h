// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace virelo {

// The user's home folder: $HOME when it is set to an absolute path, otherwise the home
// folder of the password database entry, otherwise "/".
std::string HomeFolder();

// The user's cache folder, ending in "/": $XDG_CACHE_HOME when it is set to an absolute
// path, otherwise ".cache/" in the home folder.
std::string CacheFolder();

// The folder that holds the running executable, ending in "/" (empty when the system
// cannot tell).
std::string ExecutableFolder();

// The full path of the first file called `name` in one of the folders of $PATH that the
// user may execute; empty when there is none.
std::string FindProgramInPath(const std::string& name);

}  // namespace virelo
