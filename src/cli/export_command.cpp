#include <cstdio>
#include <optional>

#include "cli/load_paths.h"
#include "cli/operation_session.h"
#include "operations/export_list.h"

namespace virelo::cli {

// virelo-cli export [--tag v1|v2] --output FILE [--columns LIST] PATH...
// Writes every row of the list, in row order, as the list's Export Data does. The columns
// are the list's export selection from the settings unless --columns names them.
int RunExport(const GlobalOptions& global, const std::vector<std::string>& words) {
  CommandArgs args("export", words);
  CommonOptions common;
  std::optional<std::string> output;
  std::optional<std::string> columnText;
  std::string option;
  while (args.nextOption(option)) {
    if (TakeCommonOption(args, option, common)) continue;
    if (option == "--output") {
      output = args.value(option);
    } else if (option == "--columns") {
      columnText = args.value(option);
    } else {
      args.unknown(option);
    }
  }
  if (!output) throw UsageError("export needs --output FILE");
  // Only a ".txt" file is ever written; saying so beats writing nothing without a word.
  if (!HasTxtExtension(*output)) throw UsageError("--output must name a .txt file: " + *output);

  OperationSession session(global, common);
  OperationContext& ctx = session.ctx();
  const ListKind list = ctx.currentList();
  const std::vector<int> columns =
      columnText ? ParseColumnList(list, *columnText)
                 : (list == ListKind::v1 ? session.settings().preferences.id3v1Export.columns
                                         : session.settings().preferences.id3v2Export.columns);
  session.Load(global, args.paths());
  const ExportResult result =
      ExportListData(session.workspace(), list, ctx.selectedRows, columns, *output, session.reporter());
  if (result == ExportResult::noColumns) session.reporter().message("Nothing exported: the export selection is empty");
  const int code = session.Finish();
  return result == ExportResult::written ? code : kExitSomeFailed;
}

}  // namespace virelo::cli
