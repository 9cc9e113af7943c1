// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include <QItemSelection>

class QAbstractItemModel;

namespace virelo::ui {

// A run of whole rows, first to last inclusive. A list selects whole rows, so its
// selection is a few runs of rows however many rows it holds.
struct RowSpan {
  int first;
  int last;
  bool operator==(const RowSpan&) const = default;
};
using RowSpans = std::vector<RowSpan>;

// The rows a selection covers, as ascending runs that neither touch nor overlap.
RowSpans RowSpansOf(const QItemSelection& selection);
// The rows 0 to rowCount-1 that `spans` leave out.
RowSpans ComplementOf(const RowSpans& spans, int rowCount);
// Whether every row of `inner` is in `outer`; whether the two share a row.
bool Covers(const RowSpans& outer, const RowSpans& inner);
bool Overlaps(const RowSpans& a, const RowSpans& b);
// A selection of whole rows of the model's first level.
QItemSelection SelectionOfRows(const RowSpans& spans, const QAbstractItemModel& model);

}  // namespace virelo::ui
