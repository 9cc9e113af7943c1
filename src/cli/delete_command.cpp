#include "cli/operation_session.h"
#include "operations/delete_files.h"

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
// Without --yes nothing is loaded or moved.
int RunDelete(const GlobalOptions& global, const std::vector<std::string>& words) {
  CommandArgs args("delete", words);
  CommonOptions common;
  bool yes = false;
  std::string option;
  while (args.nextOption(option)) {
    if (option == "--yes") {
      yes = true;
    } else if (!TakeCommonOption(args, option, common)) {
      args.unknown(option);
    }
  }
  if (!yes) throw UsageError("delete moves the files to the trash only when --yes confirms it");
  OperationSession session(global, common);
  session.Load(global, args.paths());
  ConfirmedTrash trash;
  DeleteFiles(session.ctx(), trash);
  return session.Finish();
}

}  // namespace virelo::cli
