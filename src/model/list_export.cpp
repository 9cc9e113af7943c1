// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/list_export.h"


#include "model/list_columns.h"

namespace virelo {

namespace {

// The range '\t' to '\r' covers tab, LF, VT, FF and CR.
bool IsTrailingSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

void AppendField(std::string& line, std::string_view text, const ExportFieldText& fieldText) {
  line += '"';
  // When given, fieldText appends its own form of the text; without it the text goes in unchanged,
  // quotes and tabs included.
  if (fieldText) fieldText(line, text);
  else line.append(text);
  line += "\"\t";
}

// Only the last tab is trimmed, because the closing quote stops the loop: "a"\t"b"\t becomes
// "a"\t"b" followed by CR LF. With no fields the line is just CR LF.
void FinishLine(std::string& line) {
  while (!line.empty() && IsTrailingSpace(line.back())) line.pop_back();
  line += "\r\n";
}

// Each line is built in one buffer that the rows share, from the records' own texts where
// they hold them: a list of tens of thousands of rows copies no cell.
template <typename Record>
void WriteLines(const std::vector<Record*>& rows, const std::vector<int>& columns, ListKind list,
                const ExportLineSink& sink, const ExportFieldText& fieldText) {
  const auto& names = ColumnNames(list);
  // The columns are checked before the header line, so a bad index sends nothing to the sink.
  CheckColumnsOf(list, columns);
  std::string line;
  for (int c : columns) AppendField(line, names[static_cast<size_t>(c)], fieldText);
  FinishLine(line);
  sink(line);
  for (const Record* row : rows) {
    line.clear();
    for (int c : columns) {
      // A stored text is appended in place; only a cell made when shown builds a temporary string
      // through CellText.
      if (const std::string* stored = StoredCellText(*row, c)) AppendField(line, *stored, fieldText);
      else AppendField(line, CellText(*row, c), fieldText);
    }
    FinishLine(line);
    sink(line);
  }
}

template <typename Record>
std::string BuildText(const std::vector<Record*>& rows, const std::vector<int>& columns, ListKind list) {
  std::string text;
  // No fieldText is passed, so the texts stay unchanged.
  WriteLines(rows, columns, list, [&text](const std::string& line) { text += line; }, {});
  return text;
}

}  // namespace

std::string ExportLine(const std::vector<std::string>& fields) {
  std::string line;
  for (const std::string& f : fields) AppendField(line, f, {});
  FinishLine(line);
  return line;
}

std::string BuildExportText(const std::vector<ID3v1Record*>& rows, const std::vector<int>& columns) {
  return BuildText(rows, columns, ListKind::v1);
}

std::string BuildExportText(const std::vector<ID3v2Record*>& rows, const std::vector<int>& columns) {
  return BuildText(rows, columns, ListKind::v2);
}

void WriteExportLines(const std::vector<ID3v1Record*>& rows, const std::vector<int>& columns,
                      const ExportLineSink& sink, const ExportFieldText& fieldText) {
  WriteLines(rows, columns, ListKind::v1, sink, fieldText);
}

void WriteExportLines(const std::vector<ID3v2Record*>& rows, const std::vector<int>& columns,
                      const ExportLineSink& sink, const ExportFieldText& fieldText) {
  WriteLines(rows, columns, ListKind::v2, sink, fieldText);
}

std::vector<int> DefaultExportColumns(bool id3v2List) {
  std::vector<int> columns;
  const int last = StatusColumn(id3v2List ? ListKind::v2 : ListKind::v1);
  // Covers columns 0 up to Status, excluded: 0 to 21 for v1, and 0 to 23 for v2, which takes in
  // Lyrics and Picture.
  for (int c = 0; c < last; ++c) columns.push_back(c);
  return columns;
}

}  // namespace virelo
