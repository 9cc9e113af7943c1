#include <cstdio>
#include <string>

#include "cli/cli_reporter.h"
#include "cli/commands.h"
#include "cli/terminal_text.h"
#include "formats/active_formats.h"
#include "platform/file_error.h"
#include "settings/settings_file.h"
#include "settings/settings_location.h"

namespace virelo::cli {

// settings --list: prints every setting as the program sees it after start-up, in the
// order the program saves them.
// settings --save: loads the settings and saves them once, as the program does at exit;
// unlike the program, a failed save is reported.
int RunSettings(const GlobalOptions& global, const std::vector<std::string>& args) {
  if (args.size() != 1 || (args[0] != "--list" && args[0] != "--save")) {
    throw UsageError("settings needs exactly one of --list or --save");
  }
  const std::string path = global.settingsPath ? *global.settingsPath : SettingsFilePath();
  Settings settings = LoadSettings(path);
  CliReporter reporter;
  // The parsers' messages for rejected formats go to stderr.
  StoreActiveFormats(LoadActiveFormats(settings.customFormat, reporter), settings.customFormat);
  if (args[0] == "--list") {
    const std::string listing = SettingsListing(settings);
    std::fwrite(listing.data(), 1, listing.size(), stdout);
    return kExitOk;
  }
  try {
    SaveSettings(settings, path);
  } catch (const FileError& e) {
    std::fprintf(stderr, "virelo-cli: cannot save the settings: %s\n", ForTerminal(e.what()).c_str());
    return kExitSomeFailed;
  }
  return kExitOk;
}

}  // namespace virelo::cli
