// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops_fixture.h"

#include <numeric>

#include "codecs/id3v1_file.h"
#include "codecs/id3v2.h"
#include "codecs/mpeg_header.h"
#include "model/fill_record.h"
#include "operations/list_rows.h"
#include "platform/file_system.h"

namespace virelo::test {

// The workspace is reset and its record vectors are sized before any address is taken. The records
// and rows hold pointers into those vectors, so they must not grow afterwards. A path that does
// not exist keeps its default records but still gets rows in both lists.
void FillWorkspace(Workspace& ws, const std::vector<std::string>& paths) {
  const std::size_t n = paths.size();
  ws = Workspace{};
  ws.ResizeRecords(n);
  for (std::size_t i = 0; i < n; ++i) {
    ws.locations[i] = {FileNameOf(paths[i]), paths[i]};
    ID3v1Record& v1 = ws.id3v1Records[i];
    v1.location = &ws.locations[i];
    v1.mpegHeader = &ws.mpegHeaders[i];
    v1.outcome = &ws.outcomes[i];
    ID3v2Record& v2 = ws.id3v2Records[i];
    v2.location = &ws.locations[i];
    v2.mpegHeader = &ws.mpegHeaders[i];
    v2.outcome = &ws.outcomes[i];
    ws.id3v1Rows.push_back(&ws.id3v1Records[i]);
    ws.id3v2Rows.push_back(&ws.id3v2Records[i]);
    FileStatus status;
    // Only a file that can be stat'ed is read. The ID3v1, ID3v2 and MPEG header readers run in
    // that order on the same path.
    if (GetFileStatus(paths[i], status) == 0) {
      FillRecord(v1, ID3v1File::Read(paths[i]));
      FillRecord(v2, ReadID3v2(paths[i]));
      MpegHeader header;
      header.Analyse(paths[i]);
      ws.mpegHeaders[i] = header.Describe();
    }
  }
  // Every path counts as found, whether or not its file exists.
  ws.filesFound = ws.fileCount = static_cast<int>(n);
  if (!paths.empty()) {
    const std::string folder = FolderPartOf(paths.front());
    // The folder of the first path, minus its last character, becomes the current folder. An empty
    // folder part stays empty.
    ws.currentFolder = folder.empty() ? folder : folder.substr(0, folder.size() - 1);
  }
}

OpsHarness::OpsHarness(const std::vector<std::string>& paths) { FillWorkspace(ws, paths); }

// The row count comes from ctx.currentList(), which depends on the tab, so the tab must be set
// before this call. iota numbers the selection 0 to n-1.
void OpsHarness::SelectAll() {
  ctx.selectedRows.resize(static_cast<std::size_t>(RowCount(ws, ctx.currentList())));
  std::iota(ctx.selectedRows.begin(), ctx.selectedRows.end(), 0);
}

std::string OpsHarness::StatusOf(const std::string& path) const {
  const int row = FindRowByPath(ws, ListKind::v1, path);
  // The row is looked up on the ID3v1.1 list. A file taken off that list, as by a delete, reports
  // "(not listed)".
  return row < 0 ? "(not listed)" : RowOutcome(ws, ListKind::v1, row).GetStatusText();
}

}  // namespace virelo::test
