// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/column_lists.h"

#include <algorithm>
#include <numeric>

#include "settings/value_encodings.h"

namespace virelo {

std::vector<int> DefaultExportColumns(int columnCount) {
  // Leaves out the last index, Status. For 23 columns this gives 0..21. A count of 0 or less gives
  // an empty list, not a negative size.
  std::vector<int> columns(static_cast<std::size_t>(std::max(columnCount - 1, 0)));
  std::iota(columns.begin(), columns.end(), 0);
  return columns;
}

std::optional<std::vector<int>> DecodeExportColumns(std::string_view list, int count) {
  if (count <= 0 || list.empty()) return std::nullopt;
  std::vector<int> columns = DecodeNumberList(list, static_cast<std::size_t>(count));
  // Fewer readable numbers than `count` reject the whole text rather than giving a partial
  // selection.
  if (columns.size() < static_cast<std::size_t>(count)) return std::nullopt;
  return columns;
}

std::vector<int> DefaultColumnOrder(int columnCount) {
  std::vector<int> order;
  if (columnCount <= 0) return order;
  // For 4 columns the order is 0, 3, 1, 2: index 0, the last index, then the middle ones. One
  // column gives just 0.
  order.push_back(0);
  if (columnCount > 1) order.push_back(columnCount - 1);
  for (int i = 1; i < columnCount - 1; ++i) order.push_back(i);
  return order;
}

std::optional<std::vector<int>> DecodeColumnOrder(std::string_view text, int columnCount) {
  if (text.empty() || columnCount <= 0) return std::nullopt;
  std::vector<int> order = DecodeNumberList(text, static_cast<std::size_t>(columnCount));
  if (order.size() < static_cast<std::size_t>(columnCount)) return std::nullopt;
  // A sorted copy must read exactly 0, 1, …, count-1. For 3 columns "0,2,2," sorts to 0, 2, 2 and
  // fails at position 1, so a repeated or missing column rejects the text.
  std::vector<int> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < columnCount; ++i) {
    if (sorted[static_cast<std::size_t>(i)] != i) return std::nullopt;
  }
  return order;
}

std::vector<int> DecodeColumnWidths(std::string_view text, int columnCount) {
  std::vector<int> widths = DecodeNumberList(text, static_cast<std::size_t>(std::max(columnCount, 0)));
  // Keeps the low 16 bits. 65636 becomes 100, and -1 becomes 65535.
  for (int& w : widths) w = static_cast<int>(static_cast<unsigned>(w) & 0xFFFFu);
  return widths;
}

}  // namespace virelo
