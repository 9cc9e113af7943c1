#include "cli/freedesktop_trash.h"
#include "cli/operation_session.h"
#include "operations/delete_files.h"

namespace virelo::cli {

// virelo-cli delete --yes [--tag v1|v2] PATH...: moves the files to the user's trash.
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
  FreedesktopTrash trash(true);
  DeleteFiles(session.ctx(), trash);
  return session.Finish();
}

}  // namespace virelo::cli
