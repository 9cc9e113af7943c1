// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/row_index.h"

#include <cstdint>
#include <string>

namespace virelo {

namespace {

constexpr std::size_t kNoFile = std::string::npos;

// The index of a path record in the workspace's array; kNoFile for a record elsewhere
// (compared as addresses, as a record need not belong to the array).
std::size_t FileOfPathRecord(const Workspace& ws, const structFilePathData* data) {
  if (!data || ws.arFilePathData.empty()) return kNoFile;
  const auto first = reinterpret_cast<std::uintptr_t>(ws.arFilePathData.data());
  const auto address = reinterpret_cast<std::uintptr_t>(data);
  if (address < first) return kNoFile;
  const std::size_t file = (address - first) / sizeof(structFilePathData);
  return file < ws.arFilePathData.size() && &ws.arFilePathData[file] == data ? file : kNoFile;
}

template <typename Record>
void IndexView(const std::vector<Record*>& view, const Workspace& ws, std::vector<int>& rowOfFile) {
  rowOfFile.assign(ws.arFilePathData.size(), -1);
  for (std::size_t row = 0; row < view.size(); ++row) {
    const std::size_t file = FileOfPathRecord(ws, view[row]->pFilePathData);
    if (file != kNoFile) rowOfFile[file] = static_cast<int>(row);
  }
}

const structFilePathData* PathRecordOfRow(const Workspace& ws, ListKind list, int row) {
  const auto r = static_cast<std::size_t>(row);
  if (list == ListKind::v1) return r < ws.arID3v11View.size() ? ws.arID3v11View[r]->pFilePathData : nullptr;
  return r < ws.arID3v2xView.size() ? ws.arID3v2xView[r]->pFilePathData : nullptr;
}

const std::vector<int>& IndexOf(const Workspace& ws, ListKind list) {
  return list == ListKind::v1 ? ws.arID3v11RowOfFile : ws.arID3v2xRowOfFile;
}

// The indexed row of the file when the view still shows the file there; a file the index
// leaves out counts only while the index covers every file.
bool IndexedRow(const Workspace& ws, std::size_t file, ListKind to, int& row) {
  const std::vector<int>& index = IndexOf(ws, to);
  if (file >= index.size() || index.size() != ws.arFilePathData.size()) return false;
  row = index[file];
  return row < 0 || PathRecordOfRow(ws, to, row) == &ws.arFilePathData[file];
}

}  // namespace

void RebuildRowIndex(Workspace& ws) {
  IndexView(ws.arID3v11View, ws, ws.arID3v11RowOfFile);
  IndexView(ws.arID3v2xView, ws, ws.arID3v2xRowOfFile);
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
