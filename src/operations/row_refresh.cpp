#include "model/id3v1.h"
#include "model/id3v2.h"
#include "model/mpg_header.h"
#include "operations/list_rows.h"

namespace virelo {

namespace {

// Only the file size and the header position change when a tag changes size; the other
// MPEG texts describe the audio, which the operations never touch.
void RefreshSizeTexts(const std::string& path, structszMpgHeader& mpg) {
  CMpgHeader header;
  header.Analyse(path);
  structszMpgHeader fresh = header.Describe();
  mpg.szFileSize = std::move(fresh.szFileSize);
  mpg.szHeaderPosition = std::move(fresh.szHeaderPosition);
}

}  // namespace

void RefreshRow(Workspace& ws, ListKind list, int row) {
  const std::string path = RowPath(ws, list, row);
  if (list == ListKind::v1) {
    structID3v11& record = *ws.arID3v11View.at(static_cast<std::size_t>(row));
    dozada3ziv().ReadID3v1(path, record);
    RefreshSizeTexts(path, *record.pMpgHeader);
  } else {
    structID3v2x& record = *ws.arID3v2xView.at(static_cast<std::size_t>(row));
    ReadID3v2ForRefresh(path, record);
    RefreshSizeTexts(path, *record.pMpgHeader);
  }
}

}  // namespace virelo
