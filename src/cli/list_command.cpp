#include <cstdio>

#include "cli/cli_reporter.h"
#include "cli/commands.h"
#include "cli/load_paths.h"
#include "cli/terminal_text.h"
#include "model/list_export.h"

namespace virelo::cli {

namespace {

// The lists named by `--tag`: one of v1 and v2, or both as "v1,v2" (in the order given).
std::vector<ListKind> ParseListTags(const std::string& text) {
  std::vector<ListKind> lists;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    const ListKind list = ParseListTag(text.substr(start, comma == std::string::npos ? comma : comma - start));
    for (ListKind seen : lists) {
      if (seen == list) throw UsageError("--tag names a list twice: " + text);
    }
    lists.push_back(list);
    if (comma == std::string::npos) return lists;
    start = comma + 1;
  }
}

void PrintLine(const std::string& line) { std::fwrite(line.data(), 1, line.size(), stdout); }

}  // namespace

// virelo-cli [--recurse] list [--tag v1|v2|v1,v2] [--columns LIST] PATH...
// Prints the ID3v1.1 list, the ID3v2.x list, or both one after the other from one load, each
// in the tab-delimited export layout (its own header line first), each field escaped for
// scripts (ForListField); the export file keeps the fields as they are.
int RunList(const GlobalOptions& global, const std::vector<std::string>& args) {
  std::vector<ListKind> lists = {ListKind::v1};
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
      lists = ParseListTags(args[++i]);
    } else if (a == "--columns") {
      columnText = args[++i];
    } else {
      throw UsageError("unknown option for list: " + a);
    }
  }
  // The columns of every list are checked before anything is loaded.
  std::vector<std::vector<int>> columns;
  for (ListKind list : lists) {
    columns.push_back(columnText.empty() ? DefaultExportColumns(list == ListKind::v2)
                                         : ParseColumnList(list, columnText));
  }

  Workspace workspace;
  CliReporter reporter;
  const LoadResult loaded = LoadCommandPaths(global, paths, workspace, reporter);
  const bool everyFolderRead = ReportUnreadableFolders(loaded);

  for (size_t i = 0; i < lists.size(); ++i) {
    // Escaped field by field: a file name or a tag may hold the very characters that
    // separate rows and fields.
    if (lists[i] == ListKind::v1) WriteExportLines(workspace.arID3v11View, columns[i], PrintLine, ForListField);
    else WriteExportLines(workspace.arID3v2xView, columns[i], PrintLine, ForListField);
  }
  std::fflush(stdout);
  std::fprintf(stderr, "%s\n", ForTerminal(reporter.statusLine()).c_str());
  return everyFolderRead ? kExitOk : kExitSomeFailed;
}

}  // namespace virelo::cli
