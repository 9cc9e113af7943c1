// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops_fixture.h"

#include <numeric>

#include "codecs/id3v1.h"
#include "codecs/id3v2.h"
#include "codecs/mpg_header.h"
#include "model/fill_record.h"
#include "operations/list_rows.h"
#include "platform/file_system.h"

namespace virelo::test {

void FillWorkspace(Workspace& ws, const std::vector<std::string>& paths) {
  const std::size_t n = paths.size();
  ws = Workspace{};
  ws.ResizeRecords(n);
  for (std::size_t i = 0; i < n; ++i) {
    ws.arFilePathData[i] = {FileNameOf(paths[i]), paths[i]};
    structID3v11& v1 = ws.arID3v11[i];
    v1.pFilePathData = &ws.arFilePathData[i];
    v1.pMpgHeader = &ws.arMpgHeader[i];
    v1.pErrorStatus = &ws.arErrorStatus[i];
    structID3v2x& v2 = ws.arID3v2x[i];
    v2.pFilePathData = &ws.arFilePathData[i];
    v2.pMpgHeader = &ws.arMpgHeader[i];
    v2.pErrorStatus = &ws.arErrorStatus[i];
    ws.arID3v11View.push_back(&ws.arID3v11[i]);
    ws.arID3v2xView.push_back(&ws.arID3v2x[i]);
    FileStatus status;
    if (GetFileStatus(paths[i], status) == 0) {
      FillRecord(v1, dozada3ziv().ReadID3v1(paths[i]));
      FillRecord(v2, ReadID3v2(paths[i]));
      CMpgHeader header;
      header.Analyse(paths[i]);
      ws.arMpgHeader[i] = header.Describe();
    }
  }
  ws.nFilesFound = ws.nFileCount = static_cast<int>(n);
  if (!paths.empty()) {
    const std::string folder = FolderPartOf(paths.front());
    ws.strCurrentFolder = folder.empty() ? folder : folder.substr(0, folder.size() - 1);
  }
}

OpsHarness::OpsHarness(const std::vector<std::string>& paths) { FillWorkspace(ws, paths); }

void OpsHarness::SelectAll() {
  ctx.selectedRows.resize(static_cast<std::size_t>(RowCount(ws, ctx.currentList())));
  std::iota(ctx.selectedRows.begin(), ctx.selectedRows.end(), 0);
}

std::string OpsHarness::StatusOf(const std::string& path) const {
  const int row = FindRowByPath(ws, ListKind::v1, path);
  return row < 0 ? "(not listed)" : RowErrorStatus(ws, ListKind::v1, row).GetStatusText();
}

}  // namespace virelo::test
