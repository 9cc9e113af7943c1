// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "operations/batch_plan.h"
#include "operations/operation_context.h"
#include "operations/rows_to_read.h"
#include "settings/settings.h"

namespace virelo::cli {

// The options every operation command takes.
struct CommonOptions {
  std::string tag = "v1";         // --tag v1 | v2 | lyrics
  std::optional<bool> keepTimes;  // --keep-times / --no-keep-times: "bTime" for this run
  bool dryRun = false;            // --dry-run: print what would change, change nothing
  // The tab --tag names; a usage error for any other word.
  Tab tab() const;
};

// Adds --tag (naming `tags` in its help), --keep-times and --no-keep-times.
void AddCommonOptions(CLI::App& command, CommonOptions& common, const std::string& tags = "v1|v2|lyrics");
// Adds --dry-run, for every command that changes files.
void AddDryRunOption(CLI::App& command, CommonOptions& common);
// Adds --tag alone, for a command that writes no file (its times need no option).
void AddTagOption(CLI::App& command, CommonOptions& common, const std::string& tags, const std::string& help);

// Draws a progress bar on stderr while an operation runs, when stderr is a terminal, the
// run has taken more than a second and it is not quiet; message lines clear it first.
class ProgressReporter : public CliReporter {
 public:
  explicit ProgressReporter(bool quiet);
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
  // Loads the settings only; Load() reads the PATHs. A usage error when --tag names no tab.
  OperationSession(const GlobalOptions& global, const CommonOptions& common);
  // Loads the PATHs as `list` does (folders that could not be read are named on stderr)
  // and selects every row of the current list. For a batch (`reading` forBatch) the files
  // are loaded by name only: the batch reads each file through the open it makes for the
  // file's edits (RowsToRead); a command that reads the list itself loads them whole. A directory format's levels then start
  // below the given folder that holds a file, or at the folder of a file given by itself.
  enum class Reading { forBatch, whole };
  void Load(const GlobalOptions& global, const std::vector<std::string>& paths, Reading reading = Reading::forBatch);

  Settings& settings() { return *settings_; }
  Workspace& workspace() { return *workspace_; }
  ProgressReporter& reporter() { return *reporter_; }
  OperationContext& ctx() { return *ctx_; }

  // Prints "path<TAB>Status" for every file of the current list whose Status is not "OK"
  // (failed files, and files done with a note), in row order, then the last status line,
  // control characters escaped (ForTerminal), unless the run is quiet; returns the exit code (0 when no file failed,
  // notes included, and every folder could be read; 1 otherwise).
  int Finish();
  // Prints the preview of the command on stdout: for every planned file one line
  // "path<TAB>change" per change, "path<TAB>ERROR: reason" when the run would refuse or
  // fail it, or "path<TAB>No change"; control characters escaped. Then, unless the run is
  // quiet, "Dry run: N of M files would change, K would be refused; no file was changed."
  // on stderr. Returns the exit code the run would give: 1 when some file would be
  // refused or a folder could not be read, else 0.
  int FinishPlan(const BatchPlan& plan);

 private:
  std::unique_ptr<Settings> settings_;
  std::unique_ptr<Workspace> workspace_;
  std::unique_ptr<ProgressReporter> reporter_;
  std::unique_ptr<OperationContext> ctx_;
  std::unique_ptr<RowsToRead> rowsToRead_;
  bool quiet_;
  bool everyFolderRead_ = true;
};

// A command that takes only the common options and PATHs: loads them, runs the
// operation on every row of the current list and reports; with --dry-run it lists every
// file with the action the operation would take on the current tab instead.
CommandRun AddOnAllRows(CLI::App& command, const GlobalOptions& global,
                        const std::function<void(OperationContext&)>& operation,
                        const std::function<std::string(Tab)>& action);

}  // namespace virelo::cli
