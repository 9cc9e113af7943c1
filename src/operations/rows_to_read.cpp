// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/rows_to_read.h"

#include <exception>
#include <string>
#include <utility>

#include "model/folder_loader.h"
#include "model/row_index.h"
#include "operations/list_rows.h"
#include "platform/file.h"

namespace virelo {

namespace {

// The reads replace the error record; a note the load gave the file (an interrupted
// write it finished) stays.
template <typename Read>
void ReadKeepingNote(Workspace& ws, std::size_t index, Read read) {
  FileOutcome& status = ws.outcomes[index];
  // Moved out first so that the read, which may reset the record, cannot drop it; it is put back
  // only when non-empty, so a note the read sets itself stands when the load gave none.
  std::string note = std::move(status.note);
  read(ws.mpegHeaders[index], ws.id3v1Records[index], ws.id3v2Records[index], status);
  if (!note.empty()) status.note = std::move(note);
}

void LoadByPath(Workspace& ws, std::size_t index) {
  ReadKeepingNote(ws, index, [&](MpegHeaderTexts& mpg, ID3v1Record& v1, ID3v2Record& v2, FileOutcome& status) {
    LoadFileRecords(ws.locations[index].filePath, mpg, v1, v2, status);
  });
}

}  // namespace

// One flag per file location, all set at first; Take clears a file's flag on its first visit.
RowsToRead::RowsToRead(const Workspace& ws) : unread_(ws.locations.size(), true) {}

bool RowsToRead::Take(const Workspace& ws, ListKind list, int row, std::size_t& index) {
  index = FileOfRow(ws, list, row);
  // The flag is cleared before any read, so a file whose read fails is not tried again; an index
  // past the locations counts as read already.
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
  ReadKeepingNote(ws, index, [&](MpegHeaderTexts& mpg, ID3v1Record& v1, ID3v2Record& v2, FileOutcome& status) {
    ReadFileRecords(open, nullptr, file.path(), mpg, v1, v2, status);
  });
}

void RowsToRead::ReadLeftOver(Workspace& ws, ListKind list) {
  for (int row = 0; row < RowCount(ws, list); ++row) {
    const FileOutcome& status = RowOutcome(ws, list, row);
    // Rows whose Status already holds something are skipped without calling Take, so their files
    // stay marked unread.
    if (!status.IsOk()) continue;
    std::size_t index = 0;
    if (Take(ws, list, row, index)) LoadByPath(ws, index);
  }
}

}  // namespace virelo
