#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace virelo::cli {

// Options that stand before the command and hold for every command.
struct GlobalOptions {
  std::optional<std::string> settingsPath;  // --settings FILE
  bool recurse = false;                     // --recurse
};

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

// Each command takes the words after its name and returns the exit code.
int RunList(const GlobalOptions& global, const std::vector<std::string>& args);
int RunSettings(const GlobalOptions& global, const std::vector<std::string>& args);
int RunWrite(const GlobalOptions& global, const std::vector<std::string>& args);
int RunExport(const GlobalOptions& global, const std::vector<std::string>& args);
int RunRename(const GlobalOptions& global, const std::vector<std::string>& args);
int RunMkdirs(const GlobalOptions& global, const std::vector<std::string>& args);
int RunCase(const GlobalOptions& global, const std::vector<std::string>& args);
int RunCleanNames(const GlobalOptions& global, const std::vector<std::string>& args);
int RunCopy(const GlobalOptions& global, const std::vector<std::string>& args);
int RunSync(const GlobalOptions& global, const std::vector<std::string>& args);
int RunRemove(const GlobalOptions& global, const std::vector<std::string>& args);
int RunRemoveNonID3(const GlobalOptions& global, const std::vector<std::string>& args);
int RunCleanV1(const GlobalOptions& global, const std::vector<std::string>& args);
int RunDelete(const GlobalOptions& global, const std::vector<std::string>& args);

}  // namespace virelo::cli
