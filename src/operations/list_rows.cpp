// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/list_rows.h"

#include "platform/file_system.h"

namespace virelo {

namespace {

// After this many rows with the file's name but another path, the search gives up.
constexpr int kMaxNameHits = 100000;

template <typename Record>
const Record& ViewRecord(const std::vector<Record*>& view, int row) {
  return *view.at(static_cast<std::size_t>(row));
}

}  // namespace

int RowCount(const Workspace& ws, ListKind list) {
  return static_cast<int>(list == ListKind::v1 ? ws.id3v1Rows.size() : ws.id3v2Rows.size());
}

bool IsValidRow(const Workspace& ws, ListKind list, int row) { return row >= 0 && row < RowCount(ws, list); }

FileLocation& RowLocation(const Workspace& ws, ListKind list, int row) {
  return list == ListKind::v1 ? *ViewRecord(ws.id3v1Rows, row).location
                              : *ViewRecord(ws.id3v2Rows, row).location;
}

FileOutcome& RowOutcome(const Workspace& ws, ListKind list, int row) {
  return list == ListKind::v1 ? *ViewRecord(ws.id3v1Rows, row).outcome
                              : *ViewRecord(ws.id3v2Rows, row).outcome;
}

const std::string& RowPath(const Workspace& ws, ListKind list, int row) {
  return RowLocation(ws, list, row).filePath;
}

// The list's exact find-item search, started before the first row and continued after
// each hit, visits the rows whose name matches in row order; one pass over the rows gives
// the same answer without searching the list again for every hit.
int FindRowByPath(const Workspace& ws, ListKind list, const std::string& path) {
  const std::string name = FileNameOf(path);
  const int rows = RowCount(ws, list);
  int hits = 0;
  for (int row = 0; row < rows; ++row) {
    const FileLocation& data = RowLocation(ws, list, row);
    if (data.fileName != name && data.filePath != name) continue;
    if (data.filePath == path) return row;
    if (++hits >= kMaxNameHits) return -1;
  }
  return -1;
}

void UpdateRowFile(Workspace& ws, ListKind list, int row, const std::string& newPath) {
  FileLocation& data = RowLocation(ws, list, row);
  data.filePath = newPath;
  data.fileName = FileNameOf(newPath);
}

}  // namespace virelo
