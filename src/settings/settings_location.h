// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace virelo {

// The file name of the settings file.
inline constexpr const char* kSettingsFileName = "qxa.ini";

// Where the settings live: the file named by $VIRELO_SETTINGS when it is set and not
// empty; otherwise "qxa.ini" in `executableFolder` (a folder path ending in "/") when such
// a file exists, for a portable install; otherwise "virelo/qxa.ini" in $XDG_CONFIG_HOME,
// or in ~/.config when that is unset or not an absolute path.
std::string SettingsFilePath(const std::string& executableFolder);

// The same for the running program.
std::string SettingsFilePath();

}  // namespace virelo
