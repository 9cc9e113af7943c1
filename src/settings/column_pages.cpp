// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/column_pages.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace virelo {

namespace {

bool IsColumn(ListKind list, int column) { return column >= 0 && column < ColumnCount(list); }

// Accepts `order` only when it holds each column index exactly once. A wrong length or a repeated
// index falls back to the default order for the list's column count.
std::vector<int> ValidOrder(ListKind list, const std::vector<int>& order) {
  const int count = ColumnCount(list);
  std::vector<int> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  bool valid = static_cast<int>(sorted.size()) == count;
  for (int i = 0; valid && i < count; ++i) valid = sorted[static_cast<std::size_t>(i)] == i;
  return valid ? order : DefaultColumnOrder(count);
}

// -1 for a column without a stored width.
int StoredWidth(const ColumnLayout& layout, int column) {
  // Columns past the end of the stored widths answer -1, which the callers treat as "no stored
  // width".
  return static_cast<std::size_t>(column) < layout.widths.size() ? layout.widths[static_cast<std::size_t>(column)] : -1;
}

std::string Folded(const std::string& text) {
  std::string folded = text;
  // The unsigned char cast keeps bytes above 127 valid for tolower. Only single bytes are folded.
  for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return folded;
}

void SelectFirst(ColumnBox& box) {
  if (!box.empty()) box.front().selected = true;
}

}  // namespace

ColumnBoxes ExportBoxes(ListKind list, const std::vector<int>& exportColumns) {
  ColumnBoxes boxes;
  // Marks the columns placed on the left, so the right box gets the unmarked ones in index order.
  // Indices that are no column of the list are skipped before marking.
  std::vector<bool> exported(static_cast<std::size_t>(ColumnCount(list)), false);
  for (int column : exportColumns) {
    if (!IsColumn(list, column)) continue;
    boxes.left.push_back({column, false});
    exported[static_cast<std::size_t>(column)] = true;
  }
  for (int column = 0; column < ColumnCount(list); ++column) {
    if (!exported[static_cast<std::size_t>(column)]) boxes.right.push_back({column, false});
  }
  return boxes;
}

ColumnBoxes ShowHideBoxes(ListKind list, const ColumnLayout& layout) {
  ColumnBoxes boxes;
  // Only a stored width of exactly 0 hides a column. A missing width (-1) counts as shown and goes
  // left in display order.
  for (int column : ValidOrder(list, layout.order)) {
    (StoredWidth(layout, column) == 0 ? boxes.right : boxes.left).push_back({column, false});
  }
  const auto& names = ColumnNames(list);
  // stable_sort keeps display order among hidden columns whose names match after folding.
  std::stable_sort(boxes.right.begin(), boxes.right.end(), [&names](const BoxEntry& a, const BoxEntry& b) {
    return Folded(names[static_cast<std::size_t>(a.column)]) < Folded(names[static_cast<std::size_t>(b.column)]);
  });
  SelectFirst(boxes.left);
  SelectFirst(boxes.right);
  return boxes;
}

// Widths come from integer division of the client width. For 800: FileName 400, MPEGVersion 133,
// the first group 50, the second 100, the third 66, any other name 200. An index that is no column
// gives 0.
int DefaultColumnWidth(ListKind list, int column, int clientWidth) {
  if (!IsColumn(list, column)) return 0;
  const std::string& name = ColumnNames(list)[static_cast<std::size_t>(column)];
  const int w = clientWidth;
  const auto is = [&name](std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&name](const char* n) { return name == n; });
  };
  if (name == "FileName") return 2 * (w / 4);
  if (name == "MPEGVersion") return (2 * (w / 4)) / 3;
  if (is({"Year", "Track", "CRC", "Copyright", "Original", "Emphasis", "Lyrics", "Picture"})) return w / 16;
  if (is({"Genre", "FilePath", "TagInfo", "FileSize", "Bitrate", "Mode"})) return w / 8;
  if (is({"HeaderPosition", "Length", "Frequency", "Frames"})) return w / 12;
  return w / 4;
}

// Every column starts with its stored width or, lacking one, its default. The boxes then decide
// visibility and order.
ColumnLayout ShowHideLayout(ListKind list, const ColumnLayout& current, const ColumnBoxes& boxes,
                            int clientWidth) {
  const int count = ColumnCount(list);
  ColumnLayout layout;
  layout.widths.resize(static_cast<std::size_t>(count));
  for (int column = 0; column < count; ++column) {
    const int stored = StoredWidth(current, column);
    layout.widths[static_cast<std::size_t>(column)] = stored >= 0 ? stored : DefaultColumnWidth(list, column, clientWidth);
  }
  std::vector<bool> placed(static_cast<std::size_t>(count), false);
  // A column placed once is not placed again, so the first box entry for a column wins and the
  // order never holds it twice. Indices that are no column are ignored.
  const auto place = [&](int column, bool shown) {
    if (!IsColumn(list, column) || placed[static_cast<std::size_t>(column)]) return;
    int& width = layout.widths[static_cast<std::size_t>(column)];
    if (!shown) width = 0;
    // A shown column whose width was 0 would stay invisible, so it gets its default width. Any
    // other shown width is kept.
    if (shown && width == 0) width = DefaultColumnWidth(list, column, clientWidth);
    layout.order.push_back(column);
    placed[static_cast<std::size_t>(column)] = true;
  };
  for (const BoxEntry& entry : boxes.left) place(entry.column, true);
  for (const BoxEntry& entry : boxes.right) place(entry.column, false);
  // A column in neither box keeps its width and goes last, so the order stays complete.
  for (int column : ValidOrder(list, current.order)) {
    if (!placed[static_cast<std::size_t>(column)]) {
      layout.order.push_back(column);
      placed[static_cast<std::size_t>(column)] = true;
    }
  }
  return layout;
}

}  // namespace virelo
