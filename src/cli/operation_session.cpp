// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/operation_session.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <numeric>

#include "cli/load_paths.h"
#include "cli/option_words.h"
#include "cli/terminal_text.h"
#include "operations/list_rows.h"
#include "settings/settings_file.h"
#include "settings/settings_location.h"

namespace virelo::cli {

// Any --tag word passes the parser; the check happens here, when OperationSession calls tab(),
// before any file is read.
Tab CommonOptions::tab() const {
  if (tag == "v1") return Tab::id3v1;
  if (tag == "v2") return Tab::id3v2;
  if (tag == "lyrics") return Tab::lyrics;
  throw UsageError("--tag takes v1, v2 or lyrics, not " + tag);
}

void AddTagOption(CLI::App& command, CommonOptions& common, const std::string& tags, const std::string& help) {
  AddValue(command, "--tag", common.tag, help)->type_name(tags);
}

void AddCommonOptions(CLI::App& command, CommonOptions& common, const std::string& tags) {
  AddTagOption(command, common, tags, "the list to work on (default v1)");
  // Each flag sets the optional; when neither is given, the settings file's keepFileTimes stays in
  // force.
  command.add_flag_callback("--keep-times", [&common] { common.keepTimes = true; },
                            "keep the files' modification times (overrides bTime)");
  command.add_flag_callback("--no-keep-times", [&common] { common.keepTimes = false; },
                            "let the modification times change (overrides bTime)");
}

void AddDryRunOption(CLI::App& command, CommonOptions& common) {
  command.add_flag("--dry-run", common.dryRun,
                   "print what would change, one line per file and change, and change no file");
}

namespace {

// The bar is 30 characters wide and appears only after an operation has run for more than one
// second.
constexpr int kBarWidth = 30;
constexpr auto kBarDelay = std::chrono::seconds(1);

}  // namespace

// Whether to draw is decided once: only when the run is not quiet and stderr is a terminal.
ProgressReporter::ProgressReporter(bool quiet) : terminal_(!quiet && ::isatty(STDERR_FILENO) == 1) {}

ProgressReporter::~ProgressReporter() { clearBar(); }

// The bar is cleared first so the message does not land after the bar's text on the same line.
void ProgressReporter::message(const std::string& text) {
  clearBar();
  CliReporter::message(text);
}

// Each operation restarts the count and the one-second delay.
void ProgressReporter::startProgress(const std::string& word, int total) {
  clearBar();
  total_ = total;
  done_ = 0;
  started_ = std::chrono::steady_clock::now();
  (void)word;
}

// After the delay, every step redraws the bar.
void ProgressReporter::stepProgress() {
  ++done_;
  if (terminal_ && std::chrono::steady_clock::now() - started_ > kBarDelay) draw();
}

void ProgressReporter::draw() {
  // Taking the larger of total_ and done_ keeps filled at or below kBarWidth when more steps come
  // than announced; a total of 0 gives a full bar. Example: total_ 200, done_ 50 gives 50*30/200 =
  // 7 '#' and 23 spaces, then "50/200".
  const int total = std::max(total_, done_);
  const int filled = total > 0 ? done_ * kBarWidth / total : kBarWidth;
  std::fprintf(stderr, "\r[%s%s] %d/%d", std::string(static_cast<std::size_t>(filled), '#').c_str(),
               std::string(static_cast<std::size_t>(kBarWidth - filled), ' ').c_str(), done_, total_);
  std::fflush(stderr);
  shown_ = true;
}

void ProgressReporter::clearBar() {
  if (!shown_) return;
  // "\r" returns to the line start and ESC[K erases to its end, so the next output starts on a
  // clean line.
  std::fprintf(stderr, "\r\033[K");
  std::fflush(stderr);
  shown_ = false;
}

// The members are built in the order they are declared; ctx_ takes references to the settings,
// workspace and reporter, so it must stay declared after them.
OperationSession::OperationSession(const GlobalOptions& global, const CommonOptions& common)
    : settings_(std::make_unique<Settings>(LoadSettings(
          global.settingsPath ? *global.settingsPath : SettingsFilePath(), PlayerLookup::whenUsed))),
      workspace_(std::make_unique<Workspace>()),
      reporter_(std::make_unique<ProgressReporter>(global.quiet)),
      ctx_(std::make_unique<OperationContext>(*workspace_, *settings_, *reporter_)),
      quiet_(global.quiet) {
  if (common.keepTimes) settings_->preferences.keepFileTimes = *common.keepTimes;
  // tab() may throw a UsageError here, before Load reads anything.
  ctx_->currentTab = common.tab();
}

void OperationSession::Load(const GlobalOptions& global, const std::vector<std::string>& paths, Reading reading) {
  std::vector<std::string> folders;
  const bool namesOnly = reading == Reading::forBatch;
  const LoadResult loaded = LoadCommandPaths(global, paths, *workspace_, *reporter_, &folders, namesOnly);
  if (namesOnly) {
    // The session owns the RowsToRead, and the context holds only a pointer to it, so it must
    // outlive every operation run through ctx_.
    rowsToRead_ = std::make_unique<RowsToRead>(*workspace_);
    ctx_->rowsToRead = rowsToRead_.get();
  }
  // A directory format's levels start below the given folder that holds a file, or at the
  // file's own folder for a file given by itself.
  ctx_->taggingRoots = TaggingRoots::FromLoadedFolders(std::move(folders));
  // The bar is cleared before the unreadable folders are named, so their lines start at column 0.
  reporter_->clearBar();
  everyFolderRead_ = ReportUnreadableFolders(loaded);
  // Every row of the current list is selected in row order: 3 rows give {0, 1, 2}.
  ctx_->selectedRows.resize(static_cast<std::size_t>(RowCount(*workspace_, ctx_->currentList())));
  std::iota(ctx_->selectedRows.begin(), ctx_->selectedRows.end(), 0);
}

int OperationSession::Finish() {
  reporter_->clearBar();
  const ListKind list = ctx_->currentList();
  // The files no batch read (a command that refused its values) show the load's Status.
  if (rowsToRead_) rowsToRead_->ReadLeftOver(*workspace_, list);
  bool allOk = true;
  for (int row = 0; row < RowCount(*workspace_, list); ++row) {
    const FileOutcome& status = RowOutcome(*workspace_, list, row);
    // An OK row with a note is printed but does not make the run fail; only a non-OK Status clears
    // allOk.
    if (status.IsOk() && status.note.empty()) continue;
    allOk = allOk && status.IsOk();
    std::fprintf(stderr, "%s\t%s\n", ForTerminal(RowPath(*workspace_, list, row)).c_str(),
                 ForTerminal(status.GetStatusText()).c_str());
  }
  if (!quiet_) std::fprintf(stderr, "%s\n", ForTerminal(DisplayedStatusLine(reporter_->statusLine())).c_str());
  // Writes left unconfirmed also give exit code 1, even when every row is OK.
  return allOk && everyFolderRead_ && !ctx_->writesUnconfirmed ? kExitOk : kExitSomeFailed;
}

int OperationSession::FinishPlan(const BatchPlan& plan) {
  reporter_->clearBar();
  for (const PlannedFile& file : plan.files) {
    const std::string path = ForTerminal(file.path);
    // Plan lines go to stdout and the summary to stderr, so the preview can be piped on its own.
    for (const std::string& change : file.changes) std::printf("%s\t%s\n", path.c_str(), ForTerminal(change).c_str());
    if (!file.outcome.IsOk()) {
      std::printf("%s\t%s\n", path.c_str(), ForTerminal(file.outcome.GetStatusText()).c_str());
    } else if (file.changes.empty()) {
      std::printf("%s\tNo change\n", path.c_str());
    }
  }
  // stdout is flushed before the stderr summary, so on a shared terminal the summary comes after
  // the plan lines.
  std::fflush(stdout);
  const int refused = plan.RefusedCount();
  if (!quiet_) {
    std::fprintf(stderr, "Dry run: %d of %zu files would change, %d would be refused; no file was changed.\n",
                 plan.ChangingCount(), plan.files.size(), refused);
  }
  return refused == 0 && everyFolderRead_ ? kExitOk : kExitSomeFailed;
}

CommandRun AddOnAllRows(CLI::App& command, const GlobalOptions& global,
                        const std::function<void(OperationContext&)>& operation,
                        const std::function<std::string(Tab)>& action) {
  // These options are held in a shared_ptr for the same reason as NameOptions: the parser binds
  // references that the run reads later.
  struct Options {
    CommonOptions common;
    std::vector<std::string> paths;
  };
  auto o = std::make_shared<Options>();
  AddCommonOptions(command, o->common);
  AddDryRunOption(command, o->common);
  AddPaths(command, o->paths);
  // operation and action are copied into the lambda, so it does not depend on the caller's
  // std::function objects staying alive.
  return [o, &global, operation, action] {
    OperationSession session(global, o->common);
    session.Load(global, o->paths);
    // With --dry-run, every loaded file is listed with the action text for the current tab, and
    // the operation never runs.
    if (o->common.dryRun) return session.FinishPlan(PlanListing(session.ctx(), action(session.ctx().currentTab)));
    operation(session.ctx());
    return session.Finish();
  };
}

}  // namespace virelo::cli
