#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_reporter.h"
#include "cli/commands.h"
#include "model/workspace.h"
#include "operations/operation_context.h"
#include "settings/settings.h"

namespace virelo::cli {

// The words of an operation command, walked one at a time: options (words starting with
// "--" before a "--" word) and their values, everything else a PATH.
class CommandArgs {
 public:
  CommandArgs(std::string command, const std::vector<std::string>& args);
  // The next option word; false when every word has been taken. PATHs are collected.
  bool nextOption(std::string& option);
  // The word after the option just taken; a usage error when there is none.
  std::string value(const std::string& option);
  const std::vector<std::string>& paths() const { return paths_; }
  // A usage error naming the command and the option it does not know.
  [[noreturn]] void unknown(const std::string& option) const;

 private:
  std::string command_;
  std::vector<std::string> args_;
  std::size_t next_ = 0;
  bool optionsEnded_ = false;
  std::vector<std::string> paths_;
};

// The options every operation command takes.
struct CommonOptions {
  Tab tab = Tab::id3v1;           // --tag v1 | v2 | lyrics
  std::optional<bool> keepTimes;  // --keep-times / --no-keep-times: "bTime" for this run
};

// Takes --tag, --keep-times and --no-keep-times; false for any other option.
bool TakeCommonOption(CommandArgs& args, const std::string& option, CommonOptions& common);

// Draws a progress bar on stderr while an operation runs, when stderr is a terminal and
// the run has taken more than a second; message lines clear it first.
class ProgressReporter : public CliReporter {
 public:
  ProgressReporter();
  ~ProgressReporter() override;
  void message(const std::string& text) override;
  void startProgress(const std::string& word, int total) override;
  void stepProgress() override;
  // Removes the bar from the terminal.
  void clearBar();

 private:
  void draw();
  bool terminal_;
  bool shown_ = false;
  int total_ = 0;
  int done_ = 0;
  std::chrono::steady_clock::time_point started_;
};

// One run of an operation command: the settings (the --settings file or the usual one,
// with the command's overrides), the workspace loaded from the PATHs, and a context whose
// selection is every row of the current list in row order.
class OperationSession {
 public:
  // Loads the settings only; Load() reads the PATHs.
  OperationSession(const GlobalOptions& global, const CommonOptions& common);
  // Loads the PATHs as `list` does (folders that could not be read are named on stderr)
  // and selects every row of the current list.
  void Load(const GlobalOptions& global, const std::vector<std::string>& paths);

  Settings& settings() { return *settings_; }
  Workspace& workspace() { return *workspace_; }
  ProgressReporter& reporter() { return *reporter_; }
  OperationContext& ctx() { return *ctx_; }

  // Prints "path<TAB>Status" for every file of the current list whose Status is not "OK"
  // (failed files, and files done with a note), in row order, then the last status line,
  // control characters escaped (ForTerminal); returns the exit code (0 when no file failed,
  // notes included, and every folder could be read; 1 otherwise).
  int Finish();

 private:
  std::unique_ptr<Settings> settings_;
  std::unique_ptr<Workspace> workspace_;
  std::unique_ptr<ProgressReporter> reporter_;
  std::unique_ptr<OperationContext> ctx_;
  bool everyFolderRead_ = true;
};

// A command that takes only the common options and PATHs: loads them, runs the
// operation on every row of the current list and reports.
int RunOnAllRows(const char* name, const GlobalOptions& global, const std::vector<std::string>& words,
                 const std::function<void(OperationContext&)>& operation);

}  // namespace virelo::cli
