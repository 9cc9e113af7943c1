// SPDX-License-Identifier: GPL-3.0-or-later
#include <optional>

#include "codecs/id3v1_file.h"
#include "codecs/id3v2.h"
#include "codecs/mpeg_header.h"
#include "model/fill_record.h"
#include "operations/list_rows.h"
#include "platform/file.h"
#include "platform/file_error.h"

namespace virelo {

namespace {

// Only the file size and the header position change when a tag changes size; the other
// MPEG texts describe the audio, which the operations never touch. Both rows of a file
// take them from one analysis, made when the first row needs it.
template <typename Source>
class SizeTexts {
 public:
  explicit SizeTexts(const Source& source) : source_(source) {}

  void CopyTo(MpegHeaderTexts& mpg) {
    if (!fresh_) {
      MpegHeader header;
      header.Analyse(source_);
      fresh_ = header.Describe();  // with the size of the open file, when there is one
    }
    mpg.fileSize = fresh_->fileSize;
    mpg.headerPosition = fresh_->headerPosition;
  }

 private:
  const Source& source_;
  std::optional<MpegHeaderTexts> fresh_;
};

// Reads the row's tag and header from `source`: an open file, or the path of a file that
// could not be opened, which gives each reader's own answer for it.
template <typename Source>
void RefreshRowFrom(Workspace& ws, ListKind list, int row, const Source& source, SizeTexts<Source>& sizes) {
  if (list == ListKind::v1) {
    ID3v1Record& record = *ws.id3v1Rows.at(static_cast<std::size_t>(row));
    FillRecord(record, ID3v1File::Read(source));
    sizes.CopyTo(*record.mpegHeader);
  } else {
    ID3v2Record& record = *ws.id3v2Rows.at(static_cast<std::size_t>(row));
    FillRecord(record, ReadID3v2ForRefresh(source));
    sizes.CopyTo(*record.mpegHeader);
  }
}

template <typename Source>
void RefreshRowsFrom(Workspace& ws, ListKind list, int row, int otherRow, const Source& source) {
  SizeTexts<Source> sizes(source);
  RefreshRowFrom(ws, list, row, source, sizes);
  if (otherRow >= 0) RefreshRowFrom(ws, list == ListKind::v1 ? ListKind::v2 : ListKind::v1, otherRow, source, sizes);
}

}  // namespace

void RefreshRow(Workspace& ws, ListKind list, int row) { RefreshFileRows(ws, list, row, -1); }

// One open serves the tags and the header of both rows.
void RefreshFileRows(Workspace& ws, ListKind list, int row, int otherRow, const File* open) {
  if (open != nullptr) {
    RefreshRowsFrom(ws, list, row, otherRow, *open);
    return;
  }
  const std::string path = RowPath(ws, list, row);
  File file;
  try {
    file = File(path, File::Mode::read);
  } catch (const FileError&) {
    RefreshRowsFrom(ws, list, row, otherRow, path);
    return;
  }
  RefreshRowsFrom(ws, list, row, otherRow, file);
}

}  // namespace virelo
