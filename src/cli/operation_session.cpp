#include "cli/operation_session.h"

#include <unistd.h>

#include <cstdio>
#include <numeric>

#include "cli/load_paths.h"
#include "cli/terminal_text.h"
#include "operations/list_rows.h"
#include "settings/settings_file.h"
#include "settings/settings_location.h"

namespace virelo::cli {

CommandArgs::CommandArgs(std::string command, const std::vector<std::string>& args)
    : command_(std::move(command)), args_(args) {}

bool CommandArgs::nextOption(std::string& option) {
  while (next_ < args_.size()) {
    const std::string& word = args_[next_++];
    if (!optionsEnded_ && word == "--") {
      optionsEnded_ = true;
    } else if (!optionsEnded_ && word.rfind("--", 0) == 0) {
      option = word;
      return true;
    } else {
      paths_.push_back(word);
    }
  }
  return false;
}

std::string CommandArgs::value(const std::string& option) {
  if (next_ >= args_.size()) throw UsageError(option + " needs a value");
  return args_[next_++];
}

void CommandArgs::unknown(const std::string& option) const {
  throw UsageError("unknown option for " + command_ + ": " + option);
}

bool TakeCommonOption(CommandArgs& args, const std::string& option, CommonOptions& common) {
  if (option == "--tag") {
    const std::string tag = args.value(option);
    if (tag == "v1") {
      common.tab = Tab::id3v1;
    } else if (tag == "v2") {
      common.tab = Tab::id3v2;
    } else if (tag == "lyrics") {
      common.tab = Tab::lyrics;
    } else {
      throw UsageError("--tag takes v1, v2 or lyrics, not " + tag);
    }
  } else if (option == "--keep-times") {
    common.keepTimes = true;
  } else if (option == "--no-keep-times") {
    common.keepTimes = false;
  } else {
    return false;
  }
  return true;
}

namespace {

constexpr int kBarWidth = 30;
constexpr auto kBarDelay = std::chrono::seconds(1);

}  // namespace

ProgressReporter::ProgressReporter() : terminal_(::isatty(STDERR_FILENO) == 1) {}

ProgressReporter::~ProgressReporter() { clearBar(); }

void ProgressReporter::message(const std::string& text) {
  clearBar();
  CliReporter::message(text);
}

void ProgressReporter::startProgress(const std::string& word, int total) {
  clearBar();
  total_ = total;
  done_ = 0;
  started_ = std::chrono::steady_clock::now();
  (void)word;
}

void ProgressReporter::stepProgress() {
  ++done_;
  if (terminal_ && std::chrono::steady_clock::now() - started_ > kBarDelay) draw();
}

void ProgressReporter::draw() {
  const int total = std::max(total_, done_);
  const int filled = total > 0 ? done_ * kBarWidth / total : kBarWidth;
  std::fprintf(stderr, "\r[%s%s] %d/%d", std::string(static_cast<std::size_t>(filled), '#').c_str(),
               std::string(static_cast<std::size_t>(kBarWidth - filled), ' ').c_str(), done_, total_);
  std::fflush(stderr);
  shown_ = true;
}

void ProgressReporter::clearBar() {
  if (!shown_) return;
  std::fprintf(stderr, "\r\033[K");
  std::fflush(stderr);
  shown_ = false;
}

OperationSession::OperationSession(const GlobalOptions& global, const CommonOptions& common)
    : settings_(std::make_unique<Settings>(LoadSettings(global.settingsPath ? *global.settingsPath
                                                                           : SettingsFilePath()))),
      workspace_(std::make_unique<Workspace>()),
      reporter_(std::make_unique<ProgressReporter>()),
      ctx_(std::make_unique<OperationContext>(*workspace_, *settings_, *reporter_)) {
  if (common.keepTimes) settings_->preferences.bTime = *common.keepTimes;
  ctx_->currentTab = common.tab;
}

void OperationSession::Load(const GlobalOptions& global, const std::vector<std::string>& paths) {
  const LoadResult loaded = LoadCommandPaths(global, paths, *workspace_, *reporter_);
  reporter_->clearBar();
  everyFolderRead_ = ReportUnreadableFolders(loaded);
  ctx_->selectedRows.resize(static_cast<std::size_t>(RowCount(*workspace_, ctx_->currentList())));
  std::iota(ctx_->selectedRows.begin(), ctx_->selectedRows.end(), 0);
}

int OperationSession::Finish() {
  reporter_->clearBar();
  const ListKind list = ctx_->currentList();
  bool allOk = true;
  for (int row = 0; row < RowCount(*workspace_, list); ++row) {
    const CErrorStatus& status = RowErrorStatus(*workspace_, list, row);
    if (status.IsOk() && status.m_strNote.empty()) continue;
    allOk = allOk && status.IsOk();
    std::fprintf(stderr, "%s\t%s\n", ForTerminal(RowPath(*workspace_, list, row)).c_str(),
                 ForTerminal(status.GetStatusText()).c_str());
  }
  std::fprintf(stderr, "%s\n", ForTerminal(DisplayedStatusLine(reporter_->statusLine())).c_str());
  return allOk && everyFolderRead_ ? kExitOk : kExitSomeFailed;
}

int RunOnAllRows(const char* name, const GlobalOptions& global, const std::vector<std::string>& words,
                 const std::function<void(OperationContext&)>& operation) {
  CommandArgs args(name, words);
  CommonOptions common;
  std::string option;
  while (args.nextOption(option)) {
    if (!TakeCommonOption(args, option, common)) args.unknown(option);
  }
  OperationSession session(global, common);
  session.Load(global, args.paths());
  operation(session.ctx());
  return session.Finish();
}

}  // namespace virelo::cli
