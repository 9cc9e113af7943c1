// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/lists/row_spans.h"

#include <algorithm>

#include <QAbstractItemModel>

namespace virelo::ui {

// Columns are ignored. Example: ranges over rows 5-7, 2-3 and 4 sort to 2-3, 4, 5-7 and merge into
// 2-7, since a run starting right after the last one joins it.
RowSpans RowSpansOf(const QItemSelection& selection) {
  RowSpans spans;
  for (const QItemSelectionRange& range : selection) {
    if (range.isValid()) spans.push_back({range.top(), range.bottom()});
  }
  std::sort(spans.begin(), spans.end(), [](const RowSpan& a, const RowSpan& b) { return a.first < b.first; });
  RowSpans merged;
  for (const RowSpan& span : spans) {
    if (!merged.empty() && span.first <= merged.back().last + 1) {
      merged.back().last = std::max(merged.back().last, span.last);
    } else {
      merged.push_back(span);
    }
  }
  return merged;
}

// Needs ascending, non-overlapping spans as RowSpansOf gives. Example: spans 2-3 and 6-9 with 8
// rows give 0-1 and 4-5; no spans give the whole 0 to rowCount-1, and a rowCount of 0 gives none.
RowSpans ComplementOf(const RowSpans& spans, int rowCount) {
  RowSpans gaps;
  int next = 0;
  for (const RowSpan& span : spans) {
    if (span.first > next) gaps.push_back({next, std::min(span.first, rowCount) - 1});
    next = std::max(next, span.last + 1);
    if (next >= rowCount) break;
  }
  if (next < rowCount) gaps.push_back({next, rowCount - 1});
  return gaps;
}

// Each inner run must fit in one outer run, which for merged runs means every row is covered; an
// empty inner is always covered.
bool Covers(const RowSpans& outer, const RowSpans& inner) {
  return std::all_of(inner.begin(), inner.end(), [&](const RowSpan& span) {
    return std::any_of(outer.begin(), outer.end(),
                       [&](const RowSpan& o) { return o.first <= span.first && span.last <= o.last; });
  });
}

bool Overlaps(const RowSpans& a, const RowSpans& b) {
  for (const RowSpan& x : a) {
    for (const RowSpan& y : b) {
      if (x.first <= y.last && y.first <= x.last) return true;
    }
  }
  return false;
}

QItemSelection SelectionOfRows(const RowSpans& spans, const QAbstractItemModel& model) {
  QItemSelection selection;
  const int lastColumn = model.columnCount() - 1;
  for (const RowSpan& span : spans) {
    selection.select(model.index(span.first, 0), model.index(span.last, lastColumn));
  }
  return selection;
}

}  // namespace virelo::ui
