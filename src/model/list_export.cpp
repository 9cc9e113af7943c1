// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/list_export.h"


#include "model/list_columns.h"

namespace virelo {

namespace {

bool IsTrailingSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

template <typename Record>
void WriteLines(const std::vector<Record*>& rows, const std::vector<int>& columns, ListKind list,
                const ExportLineSink& sink, const ExportFieldText& fieldText) {
  const auto& names = ColumnNames(list);
  CheckColumnsOf(list, columns);
  const auto field = [&fieldText](std::string text) { return fieldText ? fieldText(text) : text; };
  std::vector<std::string> fields;
  fields.reserve(columns.size());
  for (int c : columns) fields.push_back(field(names[static_cast<size_t>(c)]));
  sink(ExportLine(fields));
  for (const Record* row : rows) {
    fields.clear();
    for (int c : columns) fields.push_back(field(CellText(*row, c)));
    sink(ExportLine(fields));
  }
}

template <typename Record>
std::string BuildText(const std::vector<Record*>& rows, const std::vector<int>& columns, ListKind list) {
  std::string text;
  WriteLines(rows, columns, list, [&text](const std::string& line) { text += line; }, {});
  return text;
}

}  // namespace

std::string ExportLine(const std::vector<std::string>& fields) {
  std::string line;
  for (const std::string& f : fields) {
    line += '"';
    line += f;
    line += "\"\t";
  }
  while (!line.empty() && IsTrailingSpace(line.back())) line.pop_back();
  line += "\r\n";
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
  for (int c = 0; c < last; ++c) columns.push_back(c);
  return columns;
}

}  // namespace virelo
