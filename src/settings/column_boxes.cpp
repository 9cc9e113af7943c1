// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/column_boxes.h"

#include <algorithm>
#include <iterator>

namespace virelo {

// Selected entries are pushed one by one to the front of `to`. Selected A then B thus end as B, A
// above its old entries. Unselected entries keep their order in `kept`, which replaces `from` at
// the end.
void MoveSelected(ColumnBox& from, ColumnBox& to) {
  ColumnBox kept;
  for (const BoxEntry& entry : from) {
    if (entry.selected) {
      to.insert(to.begin(), BoxEntry{entry.column, false});
    } else {
      kept.push_back(entry);
    }
  }
  from = std::move(kept);
}

void MoveAll(ColumnBox& from, ColumnBox& to) {
  // The whole box lands reversed on top of `to`, every entry unselected, and `from` is left empty.
  for (const BoxEntry& entry : from) to.insert(to.begin(), BoxEntry{entry.column, false});
  from.clear();
}

// Walks top down and swaps each selected entry with the one above. For [a, b*, c*] this gives [b*,
// a, c*], then [b*, c*, a]. A selected top entry rotates the whole box one place, [a*, b, c]
// becomes [b, c, a*], and the walk stops there.
void MoveSelectedUp(ColumnBox& box) {
  for (std::size_t i = 0; i < box.size(); ++i) {
    if (!box[i].selected) continue;
    if (i == 0) {
      std::rotate(box.begin(), box.begin() + 1, box.end());
      return;
    }
    std::swap(box[i - 1], box[i]);
  }
}

void MoveSelectedDown(ColumnBox& box) {
  // Walks bottom up, mirroring MoveSelectedUp. Rotating over reverse iterators moves the last
  // entry to the front: [a, b, c*] becomes [c*, a, b].
  for (std::size_t i = box.size(); i-- > 0;) {
    if (!box[i].selected) continue;
    if (i + 1 == box.size()) {
      std::rotate(box.rbegin(), box.rbegin() + 1, box.rend());
      return;
    }
    std::swap(box[i], box[i + 1]);
  }
}

std::vector<int> ColumnsOf(const ColumnBox& box) {
  std::vector<int> columns;
  columns.reserve(box.size());
  std::transform(box.begin(), box.end(), std::back_inserter(columns), [](const BoxEntry& e) { return e.column; });
  return columns;
}

}  // namespace virelo
