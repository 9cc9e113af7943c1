// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/rows_to_read.h"

#include <exception>
#include <string>
#include <utility>

#include "model/folder_loader.h"
#include "operations/list_rows.h"
#include "platform/file.h"

namespace virelo {

namespace {

// The reads replace the error record; a note the load gave the file (an interrupted
// write it finished) stays.
template <typename Read>
void ReadKeepingNote(Workspace& ws, std::size_t index, Read read) {
  CErrorStatus& status = ws.arErrorStatus[index];
  std::string note = std::move(status.m_strNote);
  read(ws.arMpgHeader[index], ws.arID3v11[index], ws.arID3v2x[index], status);
  if (!note.empty()) status.m_strNote = std::move(note);
}

void LoadByPath(Workspace& ws, std::size_t index) {
  ReadKeepingNote(ws, index, [&](structszMpgHeader& mpg, structID3v11& v1, structID3v2x& v2, CErrorStatus& status) {
    LoadFileRecords(ws.arFilePathData[index].szFilePath, mpg, v1, v2, status);
  });
}

}  // namespace

RowsToRead::RowsToRead(const Workspace& ws) : unread_(ws.arFilePathData.size(), true) {}

bool RowsToRead::Take(const Workspace& ws, ListKind list, int row, std::size_t& index) {
  const auto at = static_cast<std::size_t>(row);
  index = list == ListKind::v1 ? static_cast<std::size_t>(ws.arID3v11View.at(at) - ws.arID3v11.data())
                               : static_cast<std::size_t>(ws.arID3v2xView.at(at) - ws.arID3v2x.data());
  if (index >= unread_.size() || !unread_[index]) return false;
  unread_[index] = false;
  return true;
}

void RowsToRead::ReadForBatch(Workspace& ws, ListKind list, int row, BatchFile& file) {
  std::size_t index = 0;
  if (!Take(ws, list, row, index)) return;
  const File* open = nullptr;
  try {
    open = &file.ForEdit();
  } catch (...) {
    LoadByPath(ws, index);
    return;
  }
  ReadKeepingNote(ws, index, [&](structszMpgHeader& mpg, structID3v11& v1, structID3v2x& v2, CErrorStatus& status) {
    ReadFileRecords(open, nullptr, file.path(), mpg, v1, v2, status);
  });
}

void RowsToRead::ReadLeftOver(Workspace& ws, ListKind list) {
  for (int row = 0; row < RowCount(ws, list); ++row) {
    const CErrorStatus& status = RowErrorStatus(ws, list, row);
    if (!status.IsOk()) continue;
    std::size_t index = 0;
    if (Take(ws, list, row, index)) LoadByPath(ws, index);
  }
}

}  // namespace virelo
