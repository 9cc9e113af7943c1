// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "model/list_columns.h"
#include "model/reporter.h"
#include "model/workspace.h"

namespace virelo {

enum class ExportResult {
  written,        // the file holds the whole text
  noRows,         // no row selected: "No items were selected!\n" was shown
  noColumns,      // the export selection is empty: nothing written, nothing said
  notTxt,         // the path does not end in ".txt": nothing written, nothing said
  invalidColumn,  // an index is not a column of the list: the error was shown
  writeFailed,    // the file could not be written: the error was shown
};

// The layout of an export file: the tab-delimited list, or JSON Lines (WriteJsonLines).
enum class ExportFormat { tabText, json };

// True when the path ends in ".txt" in any letter case.
bool HasTxtExtension(const std::string& path);

// Writes the selected rows (in ascending row order) of a list as tab-delimited text: the
// header line of the chosen columns, then one line per row. The whole text is built
// before the file is touched, and written through a temporary file in the same folder
// that replaces the target only when complete: a failed write leaves an existing file as
// it was and no new or partial file behind.
// Only a path ending in ".txt" is written (notTxt otherwise), as the window's export
// dialog saves text files.
ExportResult ExportListData(const Workspace& ws, ListKind list, std::vector<int> rows, const std::vector<int>& columns,
                            const std::string& path, Reporter& reporter);

// The same export to a file of any name, in the given layout; the command line names
// its file itself. Never gives notTxt.
ExportResult ExportListFile(const Workspace& ws, ListKind list, std::vector<int> rows, const std::vector<int>& columns,
                            const std::string& path, ExportFormat format, Reporter& reporter);

}  // namespace virelo
