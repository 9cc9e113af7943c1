// SPDX-License-Identifier: GPL-3.0-or-later
#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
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
namespace {

int RunSettings(const GlobalOptions& global, bool list, bool save) {
  if (list == save) throw UsageError("settings needs exactly one of --list or --save");
  const std::string path = global.settingsPath ? *global.settingsPath : SettingsFilePath();
  Settings settings = LoadSettings(path);
  // --id3v1-encoding goes into the listing, and into the file that --save writes.
  if (global.id3v1Encoding) settings.preferences.id3v1Encoding = *global.id3v1Encoding;
  CliReporter reporter;
  // The parsers' messages for rejected formats go to stderr.
  StoreActiveFormats(LoadActiveFormats(settings.customFormat, reporter), settings.customFormat);
  if (list) {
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

}  // namespace

CommandRun AddSettings(CLI::App& command, const GlobalOptions& global) {
  auto list = std::make_shared<bool>(false);
  auto save = std::make_shared<bool>(false);
  command.add_flag("--list", *list, "print every setting");
  command.add_flag("--save", *save, "write the settings file once");
  return [list, save, &global] { return RunSettings(global, *list, *save); };
}

}  // namespace virelo::cli
