#include <cstdio>

#include "cli/cli_reporter.h"
#include "cli/commands.h"
#include "cli/load_paths.h"
#include "model/list_export.h"

namespace virelo::cli {

// virelo-cli [--recurse] list [--tag v1|v2] [--columns LIST] PATH...
// Prints the ID3v1.1 or ID3v2.x list of the PATHs in the tab-delimited export layout.
int RunList(const GlobalOptions& global, const std::vector<std::string>& args) {
  ListKind list = ListKind::v1;
  std::string columnText;
  std::vector<std::string> paths;
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool isOption = !optionsEnded && a.rfind("--", 0) == 0;
    if (isOption && (a == "--tag" || a == "--columns") && i + 1 >= args.size()) {
      throw UsageError(a + " needs a value");
    }
    if (!isOption) {
      paths.push_back(a);
    } else if (a == "--") {
      optionsEnded = true;
    } else if (a == "--tag") {
      list = ParseListTag(args[++i]);
    } else if (a == "--columns") {
      columnText = args[++i];
    } else {
      throw UsageError("unknown option for list: " + a);
    }
  }
  const std::vector<int> columns =
      columnText.empty() ? DefaultExportColumns(list == ListKind::v2) : ParseColumnList(list, columnText);

  Workspace workspace;
  CliReporter reporter;
  LoadCommandPaths(global, paths, workspace, reporter);

  const std::string text = list == ListKind::v1 ? BuildExportText(workspace.arID3v11View, columns)
                                                : BuildExportText(workspace.arID3v2xView, columns);
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
  std::fprintf(stderr, "Status: %d Files\n", workspace.nFileCount);
  return kExitOk;
}

}  // namespace virelo::cli
