// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/list_json.h"

#include <utf8proc.h>

#include <cstdio>

#include "model/list_columns.h"

namespace virelo {

namespace {

// The columns whose cells are counts, with the unit behind the number.
struct CountColumn {
  int column;
  std::string_view unit;
};
// Frames has no unit, so its text must be only digits (with separators).
constexpr CountColumn kCountColumns[] = {
    {kFileSizeColumn, " bytes"}, {kHeaderPositionColumn, " bytes"}, {kBitrateColumn, " kbps"},
    {kFrequencyColumn, " Hz"},   {kFramesColumn, ""},
};

// The count a cell shows, as JSON digits: the digits without their thousands separators,
// when the text is exactly digits (with separators) and the unit; "" otherwise.
std::string CountDigits(std::string_view text, std::string_view unit) {
  // At least one character must come before the unit, so "" or " bytes" alone stays a string.
  if (text.size() <= unit.size() || text.substr(text.size() - unit.size()) != unit) return {};
  text.remove_suffix(unit.size());
  std::string digits;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A comma counts only at a thousands place. In "1,379" (size 5) the comma at i = 1 leaves 4
    // characters, so it is skipped. In "13,79" the comma at i = 2 leaves 3, so it fails the digit
    // check and the whole text stays a string.
    const bool separator = c == ',' && i > 0 && (text.size() - i) % 4 == 0;
    if (separator) continue;
    if (c < '0' || c > '9') return {};
    digits += c;
  }
  // A leading zero such as "007" is not a JSON number, so it is kept as a string; a lone "0"
  // passes.
  if (digits.size() > 1 && digits.front() == '0') return {};
  return digits;
}

std::string JsonValue(int column, const std::string& text) {
  for (const CountColumn& count : kCountColumns) {
    if (count.column != column) continue;
    std::string digits = CountDigits(text, count.unit);
    // When CountDigits returns "", the loop falls through and the cell is written as a quoted
    // string.
    if (!digits.empty()) return digits;
  }
  return JsonString(text);
}

template <typename Record>
void WriteLines(const std::vector<Record*>& rows, const std::vector<int>& columns, ListKind list,
                const ExportLineSink& sink) {
  const auto& names = ColumnNames(list);
  // There is no header line; each object keys its values by column name, and all columns are
  // checked before the first row.
  CheckColumnsOf(list, columns);
  for (const Record* row : rows) {
    std::string line = "{";
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (i > 0) line += ',';
      line += JsonString(names[static_cast<std::size_t>(columns[i])]);
      line += ':';
      line += JsonValue(columns[i], CellText(*row, columns[i]));
    }
    // Each row is one object ending in LF, unlike the CR LF of the tab-delimited export.
    line += "}\n";
    sink(line);
  }
}

}  // namespace

std::string JsonString(std::string_view text) {
  std::string json = "\"";
  // Reserves only the lower bound; escapes make the result longer than this.
  json.reserve(text.size() + 2);
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  utf8proc_ssize_t at = 0;
  const auto size = static_cast<utf8proc_ssize_t>(text.size());
  while (at < size) {
    utf8proc_int32_t codePoint = 0;
    const utf8proc_ssize_t length = utf8proc_iterate(bytes + at, size - at, &codePoint);
    // For a byte that is not valid UTF-8, U+FFFD is written and the loop moves on by one byte, so
    // decoding picks up again at the next byte.
    if (length <= 0) {
      json += "\xEF\xBF\xBD";  // U+FFFD
      ++at;
      continue;
    }
    switch (codePoint) {
      case '"': json += "\\\""; break;
      case '\\': json += "\\\\"; break;
      case '\b': json += "\\b"; break;
      case '\f': json += "\\f"; break;
      case '\n': json += "\\n"; break;
      case '\r': json += "\\r"; break;
      case '\t': json += "\\t"; break;
      default:
        if (codePoint < 0x20 || codePoint == 0x7F || codePoint == 0x2028 || codePoint == 0x2029) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(codePoint));
          json += escaped;
        } else {
          // A valid code point is copied as its original bytes, not re-encoded.
          json.append(text.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(length)));
        }
    }
    at += length;
  }
  json += '"';
  return json;
}

void WriteJsonLines(const std::vector<ID3v1Record*>& rows, const std::vector<int>& columns,
                    const ExportLineSink& sink) {
  WriteLines(rows, columns, ListKind::v1, sink);
}

void WriteJsonLines(const std::vector<ID3v2Record*>& rows, const std::vector<int>& columns,
                    const ExportLineSink& sink) {
  WriteLines(rows, columns, ListKind::v2, sink);
}

}  // namespace virelo
