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

// True when the path ends in ".txt" in any letter case.
bool HasTxtExtension(const std::string& path);

// Writes the selected rows (in ascending row order) of a list as tab-delimited text: the
// header line of the chosen columns, then one line per row. The whole text is built
// before the file is touched, and written through a temporary file in the same folder
// that replaces the target only when complete: a failed write leaves an existing file as
// it was and no new or partial file behind.
ExportResult ExportListData(const Workspace& ws, ListKind list, std::vector<int> rows, const std::vector<int>& columns,
                            const std::string& path, Reporter& reporter);

}  // namespace virelo
