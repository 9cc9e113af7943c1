#include "codecs/id3v1.h"
#include "codecs/id3v2.h"
#include "codecs/mpg_header.h"
#include "model/fill_record.h"
#include "operations/list_rows.h"
#include "platform/file.h"
#include "platform/file_error.h"

namespace virelo {

namespace {

// Only the file size and the header position change when a tag changes size; the other
// MPEG texts describe the audio, which the operations never touch.
template <typename Source>
void RefreshSizeTexts(const Source& source, structszMpgHeader& mpg) {
  CMpgHeader header;
  header.Analyse(source);
  MpegHeaderTexts fresh = header.Describe();
  mpg.szFileSize = std::move(fresh.szFileSize);
  mpg.szHeaderPosition = std::move(fresh.szHeaderPosition);
}

// Reads the row's tag and header from `source`: an open file, or the path of a file that
// could not be opened, which gives each reader's own answer for it.
template <typename Source>
void RefreshRowFrom(Workspace& ws, ListKind list, int row, const Source& source) {
  if (list == ListKind::v1) {
    structID3v11& record = *ws.arID3v11View.at(static_cast<std::size_t>(row));
    FillRecord(record, dozada3ziv().ReadID3v1(source));
    RefreshSizeTexts(source, *record.pMpgHeader);
  } else {
    structID3v2x& record = *ws.arID3v2xView.at(static_cast<std::size_t>(row));
    FillRecord(record, ReadID3v2ForRefresh(source));
    RefreshSizeTexts(source, *record.pMpgHeader);
  }
}

}  // namespace

// One open serves the tag and the header of the row.
void RefreshRow(Workspace& ws, ListKind list, int row) {
  const std::string path = RowPath(ws, list, row);
  File file;
  try {
    file = File(path, File::Mode::read);
  } catch (const FileError&) {
    RefreshRowFrom(ws, list, row, path);
    return;
  }
  RefreshRowFrom(ws, list, row, file);
}

}  // namespace virelo
