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
  return static_cast<int>(list == ListKind::v1 ? ws.arID3v11View.size() : ws.arID3v2xView.size());
}

bool IsValidRow(const Workspace& ws, ListKind list, int row) { return row >= 0 && row < RowCount(ws, list); }

structFilePathData& RowFilePathData(const Workspace& ws, ListKind list, int row) {
  return list == ListKind::v1 ? *ViewRecord(ws.arID3v11View, row).pFilePathData
                              : *ViewRecord(ws.arID3v2xView, row).pFilePathData;
}

CErrorStatus& RowErrorStatus(const Workspace& ws, ListKind list, int row) {
  return list == ListKind::v1 ? *ViewRecord(ws.arID3v11View, row).pErrorStatus
                              : *ViewRecord(ws.arID3v2xView, row).pErrorStatus;
}

const std::string& RowPath(const Workspace& ws, ListKind list, int row) {
  return RowFilePathData(ws, list, row).szFilePath;
}

// The list's exact find-item search, started before the first row and continued after
// each hit, visits the rows whose name matches in row order; one pass over the rows gives
// the same answer without searching the list again for every hit.
int FindRowByPath(const Workspace& ws, ListKind list, const std::string& path) {
  const std::string name = FileNameOf(path);
  const int rows = RowCount(ws, list);
  int hits = 0;
  for (int row = 0; row < rows; ++row) {
    const structFilePathData& data = RowFilePathData(ws, list, row);
    if (data.szFileName != name && data.szFilePath != name) continue;
    if (data.szFilePath == path) return row;
    if (++hits >= kMaxNameHits) return -1;
  }
  return -1;
}

void UpdateRowFile(Workspace& ws, ListKind list, int row, const std::string& newPath) {
  structFilePathData& data = RowFilePathData(ws, list, row);
  data.szFilePath = newPath;
  data.szFileName = FileNameOf(newPath);
}

}  // namespace virelo
