// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/list_export.h"
#include "model/records.h"

namespace virelo {

// A text as a JSON string, quotes included: quote, backslash and every control character
// (C0 and DEL) escaped, as "\n", "\t" or "\u001B"; U+2028 and U+2029 too, so that the text
// is also a valid JavaScript string. Each byte that is not part of valid UTF-8 becomes
// U+FFFD: JSON has no way to carry such a byte, and a raw one would make the whole line
// unreadable for a strict reader.
std::string JsonString(std::string_view text);

// The lists as JSON Lines: one object per row, one row per line ending in LF, the chosen
// columns' names as keys in the order of `columns`. FileSize and HeaderPosition (bytes),
// Bitrate (kbps), Frequency (Hz) and Frames are numbers; such a cell whose text is no plain
// count ("128 kbps VBR", or an empty cell) keeps its text, so that nothing the list shows is
// lost. Every other cell is its exact text. The same check of the columns as
// WriteExportLines comes first; no header line is written.
void WriteJsonLines(const std::vector<ID3v1Record*>& rows, const std::vector<int>& columns,
                    const ExportLineSink& sink);
void WriteJsonLines(const std::vector<ID3v2Record*>& rows, const std::vector<int>& columns,
                    const ExportLineSink& sink);

}  // namespace virelo
