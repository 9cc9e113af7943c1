// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/records.h"

namespace virelo {

// One line of a tab-delimited list: every field in double quotes followed by a tab, the
// trailing white space of the line (the last tab) removed, then CR LF. Texts are written
// unchanged, quotes and tabs included.
std::string ExportLine(const std::vector<std::string>& fields);

// The whole tab-delimited text of rows of a list: the names of the chosen columns, then
// one line per row, in the order of `rows`. Raises std::invalid_argument, before building
// anything, when an index is not a column of the list.
std::string BuildExportText(const std::vector<ID3v1Record*>& rows, const std::vector<int>& columns);
std::string BuildExportText(const std::vector<ID3v2Record*>& rows, const std::vector<int>& columns);

// The same text line by line, handed to `sink` as each line is made, so that a long list
// is never held whole in memory; the same check of the columns comes first. When given,
// `fieldText` turns each field (column names included) into the text the line holds, for
// a printout that escapes what the export file keeps unchanged: it appends that text to
// the line.
using ExportLineSink = std::function<void(const std::string& line)>;
using ExportFieldText = std::function<void(std::string& line, std::string_view field)>;
void WriteExportLines(const std::vector<ID3v1Record*>& rows, const std::vector<int>& columns,
                      const ExportLineSink& sink, const ExportFieldText& fieldText = {});
void WriteExportLines(const std::vector<ID3v2Record*>& rows, const std::vector<int>& columns,
                      const ExportLineSink& sink, const ExportFieldText& fieldText = {});

// The columns exported when nothing else is chosen: every column but Status.
std::vector<int> DefaultExportColumns(bool id3v2List);

}  // namespace virelo
