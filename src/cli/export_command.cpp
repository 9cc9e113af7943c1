// SPDX-License-Identifier: GPL-3.0-or-later
#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <optional>

#include "cli/load_paths.h"
#include "cli/operation_session.h"
#include "cli/option_words.h"
#include "operations/export_list.h"

namespace virelo::cli {

namespace {

struct ExportOptions {
  CommonOptions common;
  std::optional<std::string> output;
  ListOutputOptions list;
  std::vector<std::string> paths;
};

int RunExport(const GlobalOptions& global, const ExportOptions& o) {
  if (!o.output) throw UsageError("export needs --output FILE");
  const ExportFormat format = o.list.layout();
  OperationSession session(global, o.common);
  OperationContext& ctx = session.ctx();
  const ListKind list = ctx.currentList();
  const std::vector<int> columns =
      o.list.columns ? ParseColumnList(list, *o.list.columns)
                : (list == ListKind::v1 ? session.settings().preferences.id3v1Export.columns
                                        : session.settings().preferences.id3v2Export.columns);
  session.Load(global, o.paths, OperationSession::Reading::whole);
  const ExportResult result =
      ExportListFile(session.workspace(), list, ctx.selectedRows, columns, *o.output, format, session.reporter());
  if (result == ExportResult::noColumns) session.reporter().message("Nothing exported: the export selection is empty");
  const int code = session.Finish();
  return result == ExportResult::written ? code : kExitSomeFailed;
}

}  // namespace

// virelo-cli export [--tag v1|v2] --output FILE [--columns LIST] [--format text|json] PATH...
// Writes every row of the list, in row order, as the list's Export Data does, to a file of
// any name. The columns are the list's export selection from the settings unless --columns
// names them.
CommandRun AddExport(CLI::App& command, const GlobalOptions& global) {
  auto o = std::make_shared<ExportOptions>();
  AddCommonOptions(command, o->common, "v1|v2");
  AddValue(command, "--output", o->output, "the file to write")->type_name("FILE");
  AddListOutputOptions(command, o->list, "write", "the settings'");
  AddPaths(command, o->paths);
  return [o, &global] { return RunExport(global, *o); };
}

}  // namespace virelo::cli
