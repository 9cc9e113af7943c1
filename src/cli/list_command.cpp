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
#include "model/filter_texts.h"
#include "model/list_export.h"
#include "model/list_filter.h"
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

// The rows of a list's view that match the filter, in the list's order.
template <typename Record>
std::vector<Record*> MatchingView(const Workspace& ws, ListKind list, const std::vector<Record*>& view,
                                  const ListFilter& filter) {
  if (!filter.active()) return view;
  FilterTexts texts;
  texts.Build(ws, list);
  std::vector<Record*> shown;
  for (int row : texts.MatchingRows(filter)) shown.push_back(view[static_cast<size_t>(row)]);
  return shown;
}

struct ListOptions {
  CommonOptions common;  // --tag: v1, v2 or both; the list writes no file
  ListOutputOptions output;
  std::optional<std::string> filter;
  std::vector<std::string> paths;
};

int RunList(const GlobalOptions& global, const ListOptions& o) {
  const std::vector<ListKind> lists = ParseListTags(o.common.tag);
  const bool json = o.output.layout() == ExportFormat::json;
  if (json && lists.size() > 1) throw UsageError("--format json prints one list: give --tag v1 or --tag v2");
  // The columns and the filter of every list are checked before anything is loaded.
  std::vector<std::vector<int>> columns;
  std::vector<ListFilter> filters;
  for (ListKind list : lists) {
    columns.push_back(o.output.columns ? ParseColumnList(list, *o.output.columns)
                                       : DefaultExportColumns(list == ListKind::v2));
    filters.push_back(ParseListFilter(o.filter.value_or(std::string()), list));
    if (filters.back().malformed()) throw UsageError("--filter: " + filters.back().error);
  }

  Workspace workspace;
  CliReporter reporter;
  const LoadResult loaded = LoadCommandPaths(global, o.paths, workspace, reporter);
  const bool everyFolderRead = ReportUnreadableFolders(loaded);

  for (size_t i = 0; i < lists.size(); ++i) {
    const bool v1 = lists[i] == ListKind::v1;
    const auto v1Rows = v1 ? MatchingView(workspace, ListKind::v1, workspace.id3v1Rows, filters[i])
                           : std::vector<ID3v1Record*>();
    const auto v2Rows = v1 ? std::vector<ID3v2Record*>()
                           : MatchingView(workspace, ListKind::v2, workspace.id3v2Rows, filters[i]);
    if (json) {
      if (v1) WriteJsonLines(v1Rows, columns[i], PrintLine);
      else WriteJsonLines(v2Rows, columns[i], PrintLine);
      continue;
    }
    // Escaped field by field: a file name or a tag may hold the very characters that
    // separate rows and fields.
    if (v1) WriteExportLines(v1Rows, columns[i], PrintLine, AppendListField);
    else WriteExportLines(v2Rows, columns[i], PrintLine, AppendListField);
  }
  std::fflush(stdout);
  if (!global.quiet) std::fprintf(stderr, "%s\n", ForTerminal(reporter.statusLine()).c_str());
  return everyFolderRead ? kExitOk : kExitSomeFailed;
}

}  // namespace

// virelo-cli [--recurse] list [--tag v1|v2|v1,v2] [--columns LIST] [--format text|json] [--filter TEXT] PATH...
// Prints the ID3v1.1 list, the ID3v2.x list, or both one after the other from one load, each
// in the tab-delimited export layout (its own header line first), each field escaped for
// scripts (AppendListField); the export file keeps the fields as they are. With --format json
// it prints one list as JSON Lines. --filter prints only the rows that match, read as the
// window's filter box reads it; a filter that cannot be read is a usage error.
CommandRun AddList(CLI::App& command, const GlobalOptions& global) {
  auto o = std::make_shared<ListOptions>();
  AddTagOption(command, o->common, "v1|v2|v1,v2", "the list to print: v1 (default), v2, or both");
  AddListOutputOptions(command, o->output, "print", "all but Status");
  command.add_option("--filter", o->filter,
                     "print only the files that match, as the window's filter box reads it: words in any column, "
                     "column:word, \"quoted words\", a minus sign before a word to leave out, missing:COLUMN, status:ok|error")
      ->option_text("TEXT");
  AddPaths(command, o->paths);
  return [o, &global] { return RunList(global, *o); };
}

}  // namespace virelo::cli
