// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands.h"
#include "settings/id3v1_encoding.h"
#include "settings/settings_file.h"
#include "settings/settings_location.h"

namespace virelo::cli {

// The option wins over the settings file, which is read only when no --id3v1-encoding was given.
void UseID3v1EncodingOf(const GlobalOptions& global) {
  std::string name;
  if (global.id3v1Encoding) {
    name = *global.id3v1Encoding;
  } else {
    const std::string path = global.settingsPath ? *global.settingsPath : SettingsFilePath();
    name = LoadSettings(path, PlayerLookup::whenUsed).preferences.id3v1Encoding;
  }
  // An empty text means the encoding was taken; any other text is the reason it was refused,
  // passed on as the usage error.
  const std::string failure = UseID3v1Encoding(name);
  if (!failure.empty()) throw UsageError(failure);
}

}  // namespace virelo::cli
