// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/export_list.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <stdexcept>

#include "model/list_export.h"
#include "model/list_json.h"
#include "operations/list_rows.h"
#include "operations/status_words.h"
#include "platform/file.h"
#include "platform/file_error.h"
#include "platform/file_system.h"
#include "platform/safe_replace.h"

namespace virelo {

namespace {

// Keeps the order of `rows`. at() throws std::out_of_range for a row past the view; Export passes
// only valid rows.
template <typename Record>
std::vector<Record*> RecordsOfRows(const std::vector<Record*>& view, const std::vector<int>& rows) {
  std::vector<Record*> records;
  records.reserve(rows.size());
  for (int row : rows) records.push_back(view.at(static_cast<std::size_t>(row)));
  return records;
}

// Gives the file at `path` exactly `text`. A new file is created empty first, so that the
// replacement can take its permissions; it is removed again when the write fails.
void WriteWholeFile(const std::string& path, const std::string& text) {
  FileStatus status;
  // The file counts as existing only when its status can be read; that choice decides whether the
  // file is created here and removed on failure.
  const bool existed = GetFileStatus(path, status) == 0;
  // Replacing goes through the folder, so it would succeed on a file its owner made
  // read-only; such a file is refused as opening it for writing would be.
  if (existed && ::access(path.c_str(), W_OK) != 0) throw FileError::fromErrno(errno, path);
  // Any error from creating the file propagates as thrown, before anything is written.
  if (!existed) File::createNew(path, 0666).close();
  try {
    ReplaceFileContents(path, [&](File& out) { out.writeAt(0, text.data(), text.size()); });
  } catch (...) {
    // Only a file created above is removed. An existing file is left as the failed replacement
    // left it, and the error goes on to the caller.
    if (!existed) RemoveFile(path);
    throw;
  }
}

// The whole text is built in memory before any file is touched. JSON Lines are collected through
// the callback into one string.
std::string BuildText(const Workspace& ws, ListKind list, const std::vector<int>& rows,
                      const std::vector<int>& columns, ExportFormat format) {
  if (format == ExportFormat::tabText) {
    return list == ListKind::v1 ? BuildExportText(RecordsOfRows(ws.id3v1Rows, rows), columns)
                                : BuildExportText(RecordsOfRows(ws.id3v2Rows, rows), columns);
  }
  std::string text;
  const auto append = [&text](const std::string& line) { text += line; };
  if (list == ListKind::v1) WriteJsonLines(RecordsOfRows(ws.id3v1Rows, rows), columns, append);
  else WriteJsonLines(RecordsOfRows(ws.id3v2Rows, rows), columns, append);
  return text;
}

enum class NameRule { txtOnly, anyName };

ExportResult Export(const Workspace& ws, ListKind list, std::vector<int> rows, const std::vector<int>& columns,
                    const std::string& path, ExportFormat format, NameRule names, Reporter& reporter) {
  // Invalid rows are dropped, and the rest are sorted and made unique. Example: {5, 2, 2, 99} in a
  // ten-row list becomes {2, 5}.
  std::erase_if(rows, [&](int row) { return !IsValidRow(ws, list, row); });
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  if (rows.empty()) {
    reporter.message(std::string(kNoItemsSelectedMessage));
    return ExportResult::noRows;
  }
  // The checks run in a fixed order: no rows, no columns, a bad column while building, then the
  // name. So a bad column is reported even for a path that is not .txt.
  if (columns.empty()) return ExportResult::noColumns;
  std::string text;
  try {
    text = BuildText(ws, list, rows, columns, format);
  } catch (const std::invalid_argument& e) {
    reporter.message(e.what());
    return ExportResult::invalidColumn;
  }
  // The name is checked only after the text is built, but before the file is touched.
  if (names == NameRule::txtOnly && !HasTxtExtension(path)) return ExportResult::notTxt;
  try {
    WriteWholeFile(path, text);
  } catch (const FileError& e) {
    reporter.message(e.what());
    return ExportResult::writeFailed;
  }
  return ExportResult::written;
}

}  // namespace

bool HasTxtExtension(const std::string& path) {
  // A path shorter than four characters cannot end in ".txt". Example: "a.TXT" gives ".TXT", which
  // is lowered to ".txt" and matches; each character goes through unsigned char before tolower.
  if (path.size() < 4) return false;
  std::string end = path.substr(path.size() - 4);
  std::transform(end.begin(), end.end(), end.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return end == ".txt";
}

ExportResult ExportListData(const Workspace& ws, ListKind list, std::vector<int> rows, const std::vector<int>& columns,
                            const std::string& path, Reporter& reporter) {
  return Export(ws, list, std::move(rows), columns, path, ExportFormat::tabText, NameRule::txtOnly, reporter);
}

ExportResult ExportListFile(const Workspace& ws, ListKind list, std::vector<int> rows, const std::vector<int>& columns,
                            const std::string& path, ExportFormat format, Reporter& reporter) {
  return Export(ws, list, std::move(rows), columns, path, format, NameRule::anyName, reporter);
}

}  // namespace virelo
