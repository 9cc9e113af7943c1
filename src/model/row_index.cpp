// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/row_index.h"

#include <cstdint>
#include <string>

namespace virelo {

namespace {

constexpr std::size_t kNoFile = std::string::npos;

// The index of a path record in the workspace's array; kNoFile for a record elsewhere
// (compared as addresses, as a record need not belong to the array).
std::size_t FileOfPathRecord(const Workspace& ws, const FileLocation* data) {
  if (!data || ws.locations.empty()) return kNoFile;
  const auto first = reinterpret_cast<std::uintptr_t>(ws.locations.data());
  const auto address = reinterpret_cast<std::uintptr_t>(data);
  if (address < first) return kNoFile;
  const std::size_t file = (address - first) / sizeof(FileLocation);
  return file < ws.locations.size() && &ws.locations[file] == data ? file : kNoFile;
}

template <typename Record>
void IndexView(const std::vector<Record*>& view, const Workspace& ws, std::vector<int>& rowOfFile) {
  rowOfFile.assign(ws.locations.size(), -1);
  for (std::size_t row = 0; row < view.size(); ++row) {
    const std::size_t file = FileOfPathRecord(ws, view[row]->location);
    if (file != kNoFile) rowOfFile[file] = static_cast<int>(row);
  }
}

const FileLocation* PathRecordOfRow(const Workspace& ws, ListKind list, int row) {
  const auto r = static_cast<std::size_t>(row);
  if (list == ListKind::v1) return r < ws.id3v1Rows.size() ? ws.id3v1Rows[r]->location : nullptr;
  return r < ws.id3v2Rows.size() ? ws.id3v2Rows[r]->location : nullptr;
}

const std::vector<int>& IndexOf(const Workspace& ws, ListKind list) {
  return list == ListKind::v1 ? ws.id3v1RowOfFile : ws.id3v2RowOfFile;
}

// The indexed row of the file when the view still shows the file there; a file the index
// leaves out counts only while the index covers every file.
bool IndexedRow(const Workspace& ws, std::size_t file, ListKind to, int& row) {
  const std::vector<int>& index = IndexOf(ws, to);
  if (file >= index.size() || index.size() != ws.locations.size()) return false;
  row = index[file];
  return row < 0 || PathRecordOfRow(ws, to, row) == &ws.locations[file];
}

}  // namespace

void RebuildRowIndex(Workspace& ws) {
  IndexView(ws.id3v1Rows, ws, ws.id3v1RowOfFile);
  IndexView(ws.id3v2Rows, ws, ws.id3v2RowOfFile);
}

std::size_t FileOfRow(const Workspace& ws, ListKind list, int row) {
  return FileOfPathRecord(ws, row < 0 ? nullptr : PathRecordOfRow(ws, list, row));
}

int RowOfSameFile(Workspace& ws, ListKind from, int row, ListKind to) {
  const std::size_t file = FileOfRow(ws, from, row);
  if (file == kNoFile) return -1;
  int found = -1;
  if (IndexedRow(ws, file, to, found)) return found;
  RebuildRowIndex(ws);
  return IndexedRow(ws, file, to, found) ? found : -1;
}

}  // namespace virelo
