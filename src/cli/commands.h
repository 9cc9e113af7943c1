// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace virelo::cli {

// Options that hold for every command; they may stand before or after the command name.
struct GlobalOptions {
  std::optional<std::string> settingsPath;  // --settings FILE
  bool recurse = false;                     // --recurse
  bool quiet = false;                       // -q, --quiet: no status line, no progress bar
  std::optional<std::string> filesFrom;     // --files-from FILE|-: more PATHs, one a line
  bool nullSeparated = false;               // -0, --null: those PATHs end in NUL bytes
  std::optional<std::string> id3v1Encoding;  // --id3v1-encoding NAME: overrides the setting
};

// Makes the ID3v1 text encoding of --id3v1-encoding, or else of the settings file, the one
// every command reads and writes in; a name iconv does not know is a UsageError.
void UseID3v1EncodingOf(const GlobalOptions& global);

// A wrong command line: main prints "virelo-cli: <what>" and exits with 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A command that stopped after its reason went to stderr: main exits with 1 and adds
// nothing to it.
struct CommandStopped : std::exception {};

// Exit codes shared by every command.
constexpr int kExitOk = 0;
constexpr int kExitSomeFailed = 1;
constexpr int kExitUsage = 2;

// Each command adds its options and PATHs to its subcommand of the command line and
// returns what runs it once the whole line is read; the function returns the exit code.
using CommandRun = std::function<int()>;
using CommandAdder = CommandRun (*)(CLI::App& command, const GlobalOptions& global);

CommandRun AddList(CLI::App& command, const GlobalOptions& global);
CommandRun AddSettings(CLI::App& command, const GlobalOptions& global);
CommandRun AddWrite(CLI::App& command, const GlobalOptions& global);
CommandRun AddExport(CLI::App& command, const GlobalOptions& global);
CommandRun AddRename(CLI::App& command, const GlobalOptions& global);
CommandRun AddMkdirs(CLI::App& command, const GlobalOptions& global);
CommandRun AddCase(CLI::App& command, const GlobalOptions& global);
CommandRun AddCleanNames(CLI::App& command, const GlobalOptions& global);
CommandRun AddCopy(CLI::App& command, const GlobalOptions& global);
CommandRun AddSync(CLI::App& command, const GlobalOptions& global);
CommandRun AddRemove(CLI::App& command, const GlobalOptions& global);
CommandRun AddRemoveNonID3(CLI::App& command, const GlobalOptions& global);
CommandRun AddCleanV1(CLI::App& command, const GlobalOptions& global);
CommandRun AddDelete(CLI::App& command, const GlobalOptions& global);
CommandRun AddPicture(CLI::App& command, const GlobalOptions& global);

}  // namespace virelo::cli
