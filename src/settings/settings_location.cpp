// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_location.h"

#include <cstdlib>

#include "platform/file_system.h"
#include "platform/user_folders.h"

namespace virelo {

// An empty value counts as unset, so the search falls through to the portable and per-user
// locations.
std::string SettingsFilePath(const std::string& executableFolder) {
  if (const char* named = std::getenv("VIRELO_SETTINGS"); named != nullptr && named[0] != '\0') return named;

  if (!executableFolder.empty()) {
    const std::string portable = executableFolder + kSettingsFileName;
    FileStatus status;
    // Only an existing regular file selects the portable location; a folder of that name or a
    // failed status call falls through.
    if (GetFileStatus(portable, status) == 0 && status.isRegularFile()) return portable;
  }

  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  std::string configHome = (xdg != nullptr && xdg[0] == '/') ? std::string(xdg) : HomeFolder() + "/.config";
  // The separator is added only when missing, so "/cfg" and "/cfg/" both give
  // "/cfg/virelo/qxa.ini".
  if (configHome.back() != '/') configHome += '/';
  return configHome + "virelo/" + kSettingsFileName;
}

std::string SettingsFilePath() { return SettingsFilePath(ExecutableFolder()); }

}  // namespace virelo
