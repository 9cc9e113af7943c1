// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "cli/commands.h"
#include "model/list_columns.h"
#include "model/load_result.h"
#include "model/reporter.h"
#include "model/workspace.h"

namespace virelo::cli {

// Loads the PATHs of a command, and those --files-from lists after them, into the
// workspace as a folder load does (subfolders with --recurse), each file PATH as one more
// entry, both views sorted by FileName. No PATH at all, or a PATH that does not exist, is
// a usage error, raised before anything is read. A load that had
// to stop (the reporter has printed why) raises CommandStopped: no command works on a
// list that misses files without a word. The result names the folders that could not be
// read; `folders`, when given, receives the PATHs that are folders. With `namesOnly` no
// file is read (FolderLoader::SetNamesOnly): the batch that follows reads each file.
LoadResult LoadCommandPaths(const GlobalOptions& global, const std::vector<std::string>& paths,
                            Workspace& workspace, Reporter& reporter, std::vector<std::string>* folders = nullptr,
                            bool namesOnly = false);

// Prints "path<TAB>ERROR: ..." on stderr for each folder the load could not read, as the
// lines of failed files read; true when there was none.
bool ReportUnreadableFolders(const LoadResult& result);

// Reads a --columns value: column indexes or column names of the list, comma-separated.
std::vector<int> ParseColumnList(ListKind list, const std::string& text);

// Reads a --tag value: "v1", "v2" (and "lyrics" when allowed).
ListKind ParseListTag(const std::string& text);

}  // namespace virelo::cli
