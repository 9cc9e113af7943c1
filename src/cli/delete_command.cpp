// SPDX-License-Identifier: GPL-3.0-or-later
#include <CLI/CLI.hpp>
#include <memory>

#include "cli/operation_session.h"
#include "cli/option_words.h"
#include "operations/delete_files.h"
#include "operations/plan_actions.h"

namespace virelo::cli {

namespace {

// The confirmation was given on the command line; the move is the core's trash.
class ConfirmedTrash : public Trash {
 public:
  bool confirmMove(int) override { return true; }
};

}  // namespace

// virelo-cli delete --yes [--tag v1|v2] PATH...: moves the files to the trash (the home
// trash, or the trash of the disk a file is on).
// Without --yes nothing is loaded or moved; --dry-run lists the files and needs no --yes.
CommandRun AddDelete(CLI::App& command, const GlobalOptions& global) {
  struct Options {
    CommonOptions common;
    bool yes = false;
    std::vector<std::string> paths;
  };
  auto o = std::make_shared<Options>();
  AddCommonOptions(command, o->common);
  AddDryRunOption(command, o->common);
  command.add_flag("--yes", o->yes, "confirm the move to the trash");
  AddPaths(command, o->paths);
  return [o, &global] {
    if (!o->yes && !o->common.dryRun) {
      throw UsageError("delete moves the files to the trash only when --yes confirms it");
    }
    OperationSession session(global, o->common);
    session.Load(global, o->paths);
    if (o->common.dryRun) return session.FinishPlan(PlanListing(session.ctx(), kDeleteAction));
    ConfirmedTrash trash;
    DeleteFiles(session.ctx(), trash);
    return session.Finish();
  };
}

}  // namespace virelo::cli
