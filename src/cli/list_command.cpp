// SPDX-License-Identifier: GPL-3.0-or-later
#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <optional>

#include "cli/cli_reporter.h"
#include "cli/commands.h"
#include "cli/load_paths.h"
#include "cli/operation_session.h"
#include "cli/option_words.h"
#include "cli/terminal_text.h"
#include "model/list_export.h"
#include "model/list_json.h"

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

struct ListOptions {
  CommonOptions common;  // --tag: v1, v2 or both; the list writes no file
  ListOutputOptions output;
  std::vector<std::string> paths;
};

int RunList(const GlobalOptions& global, const ListOptions& o) {
  const std::vector<ListKind> lists = ParseListTags(o.common.tag);
  const bool json = o.output.layout() == ExportFormat::json;
  if (json && lists.size() > 1) throw UsageError("--format json prints one list: give --tag v1 or --tag v2");
  // The columns of every list are checked before anything is loaded.
  std::vector<std::vector<int>> columns;
  for (ListKind list : lists) {
    columns.push_back(o.output.columns ? ParseColumnList(list, *o.output.columns)
                                       : DefaultExportColumns(list == ListKind::v2));
  }

  Workspace workspace;
  CliReporter reporter;
  const LoadResult loaded = LoadCommandPaths(global, o.paths, workspace, reporter);
  const bool everyFolderRead = ReportUnreadableFolders(loaded);

  for (size_t i = 0; i < lists.size(); ++i) {
    const bool v1 = lists[i] == ListKind::v1;
    if (json) {
      if (v1) WriteJsonLines(workspace.id3v1Rows, columns[i], PrintLine);
      else WriteJsonLines(workspace.id3v2Rows, columns[i], PrintLine);
      continue;
    }
    // Escaped field by field: a file name or a tag may hold the very characters that
    // separate rows and fields.
    if (v1) WriteExportLines(workspace.id3v1Rows, columns[i], PrintLine, AppendListField);
    else WriteExportLines(workspace.id3v2Rows, columns[i], PrintLine, AppendListField);
  }
  std::fflush(stdout);
  if (!global.quiet) std::fprintf(stderr, "%s\n", ForTerminal(reporter.statusLine()).c_str());
  return everyFolderRead ? kExitOk : kExitSomeFailed;
}

}  // namespace

// virelo-cli [--recurse] list [--tag v1|v2|v1,v2] [--columns LIST] [--format text|json] PATH...
// Prints the ID3v1.1 list, the ID3v2.x list, or both one after the other from one load, each
// in the tab-delimited export layout (its own header line first), each field escaped for
// scripts (AppendListField); the export file keeps the fields as they are. With --format json
// it prints one list as JSON Lines.
CommandRun AddList(CLI::App& command, const GlobalOptions& global) {
  auto o = std::make_shared<ListOptions>();
  AddTagOption(command, o->common, "v1|v2|v1,v2", "the list to print: v1 (default), v2, or both");
  AddListOutputOptions(command, o->output, "print", "all but Status");
  AddPaths(command, o->paths);
  return [o, &global] { return RunList(global, *o); };
}

}  // namespace virelo::cli
