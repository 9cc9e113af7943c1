// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "settings/settings.h"

namespace virelo {

// Reads the settings file at `path` over DefaultSettings(). A missing, unreadable or
// damaged file is no error: whatever cannot be read keeps its default.
Settings LoadSettings(const std::string& path, PlayerLookup lookup = PlayerLookup::atStart);

// Writes every setting into the file at `path`: the file's other lines stay as they are,
// missing folders are created, and the new content replaces the old in one rename, so a
// crash or a full disk never leaves a half-written file. When the content would not
// change, the file is not touched. A link is followed and the file it names is replaced.
// Raises FileError when the file cannot be read or written; the file then stays as it
// was. (The program does not report a failed save at exit; it goes on with its values.)
void SaveSettings(const Settings& settings, const std::string& path);

// The settings as `--list` shows them: every section and key in save order, one
// "[Section]" header per section and "key=value" lines, sections separated by blank lines.
std::string SettingsListing(const Settings& settings);

}  // namespace virelo
