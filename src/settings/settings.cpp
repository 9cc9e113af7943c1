// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings.h"

#include "platform/user_folders.h"

namespace virelo {

std::string DefaultEnqueueCommand() {
  struct Player {
    const char* program;
    const char* command;
  };
  // The order sets the preference: the first player found in PATH wins, even when a later one is
  // also installed.
  static const Player kPlayers[] = {
      {"audacious", "audacious -e"},
      {"vlc", "vlc --one-instance --playlist-enqueue"},
      {"clementine", "clementine -a"},
  };
  for (const Player& p : kPlayers) {
    if (!FindProgramInPath(p.program).empty()) return p.command;
  }
  // No known player is installed, so the enqueue command stays empty.
  return {};
}

Settings DefaultSettings(PlayerLookup lookup) {
  Settings s;
  s.openDialog.loadedFolder = HomeFolder();
  s.openDialog.pictureFolder = HomeFolder();
  // With PlayerLookup::whenUsed the command stays empty here, so making the settings searches no
  // PATH folder.
  if (lookup == PlayerLookup::atStart) s.preferences.enqueueCommand = DefaultEnqueueCommand();
  return s;
}

}  // namespace virelo
