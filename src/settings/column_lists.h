// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace virelo {

// Column counts of the two file lists; the last column of each is Status.
inline constexpr int kID3v1ColumnCount = 23;
inline constexpr int kID3v2ColumnCount = 25;

// Columns exported when nothing else is stored: every column but Status, in index order.
std::vector<int> DefaultExportColumns(int columnCount);

// The stored export selection: when `count` is positive and `list` is not empty, the first
// `count` numbers of the list, but only when that many can be read; otherwise nothing,
// and the caller keeps the default selection.
std::optional<std::vector<int>> DecodeExportColumns(std::string_view list, int count);

// The display order of a list before any stored order applies: FileName, then Status,
// then the other columns in index order.
std::vector<int> DefaultColumnOrder(int columnCount);

// A stored display order: one number per column, each followed by a comma. Nothing when
// the text is empty, has too few numbers, or is not an arrangement of every column exactly
// once (such an order would hide or duplicate columns); the caller keeps the order it has.
std::optional<std::vector<int>> DecodeColumnOrder(std::string_view text, int columnCount);

// Stored column widths: the usable numbers from the front of the text, at most one per
// column, each cut to its low 16 bits. Column j takes the j-th number; columns beyond the
// last usable number keep their width.
std::vector<int> DecodeColumnWidths(std::string_view text, int columnCount);

}  // namespace virelo
