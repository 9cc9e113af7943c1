// SPDX-License-Identifier: GPL-3.0-or-later
#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <optional>

#include "cli/cli_reporter.h"
#include "cli/commands.h"
#include "cli/load_paths.h"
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

bool JsonFormat(const std::string& format) {
  if (format != "text" && format != "json") throw UsageError("--format takes text or json, not " + format);
  return format == "json";
}

template <typename Options>
int RunList(const GlobalOptions& global, const Options& o) {
  const std::vector<ListKind> lists = ParseListTags(o.tag);
  const bool json = JsonFormat(o.format);
  if (json && lists.size() > 1) throw UsageError("--format json prints one list: give --tag v1 or --tag v2");
  // The columns of every list are checked before anything is loaded.
  std::vector<std::vector<int>> columns;
  for (ListKind list : lists) {
    columns.push_back(o.columns ? ParseColumnList(list, *o.columns) : DefaultExportColumns(list == ListKind::v2));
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
    if (v1) WriteExportLines(workspace.id3v1Rows, columns[i], PrintLine, ForListField);
    else WriteExportLines(workspace.id3v2Rows, columns[i], PrintLine, ForListField);
  }
  std::fflush(stdout);
  if (!global.quiet) std::fprintf(stderr, "%s\n", ForTerminal(reporter.statusLine()).c_str());
  return everyFolderRead ? kExitOk : kExitSomeFailed;
}

}  // namespace

// virelo-cli [--recurse] list [--tag v1|v2|v1,v2] [--columns LIST] [--format text|json] PATH...
// Prints the ID3v1.1 list, the ID3v2.x list, or both one after the other from one load, each
// in the tab-delimited export layout (its own header line first), each field escaped for
// scripts (ForListField); the export file keeps the fields as they are. With --format json
// it prints one list as JSON Lines.
CommandRun AddList(CLI::App& command, const GlobalOptions& global) {
  struct Options {
    std::string tag = "v1";
    std::optional<std::string> columns;
    std::string format = "text";
    std::vector<std::string> paths;
  };
  auto o = std::make_shared<Options>();
  AddValue(command, "--tag", o->tag, "the list to print: v1 (default), v2, or both")->type_name("v1|v2|v1,v2");
  AddValue(command, "--columns", o->columns, "the columns to print, by name or number (default: all but Status)")
      ->type_name("LIST");
  AddValue(command, "--format", o->format, "print tab-delimited text (default) or JSON Lines")->type_name("text|json");
  AddPaths(command, o->paths);
  return [o, &global] { return RunList(global, *o); };
}

}  // namespace virelo::cli
