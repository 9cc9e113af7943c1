// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/list_columns.h"
#include "model/list_filter.h"
#include "model/workspace.h"

namespace virelo {

// The texts a list shows, folded once for its filter: each row's cells in one buffer, with
// which fields count as missing and whether its Status says an error, so that matching a
// filter against 100,000 rows reads memory and folds nothing. Rows are numbered as the
// list's view was when it was built; after a sort, a load or a removal it is built anew.
class FilterTexts {
 public:
  // Folds the cells of every row of the list's view.
  void Build(const Workspace& ws, ListKind list);
  // Folds one row's cells anew after its texts changed (an edit, a refresh).
  void Refresh(const Workspace& ws, ListKind list, int row);
  // Forgets every row; built() is false until the next Build.
  void Clear();

  bool built() const { return built_; }
  int rowCount() const { return rows_; }
  bool Matches(const ListFilter& filter, int row) const;
  // The rows that match, ascending; every row when the filter narrows nothing.
  std::vector<int> MatchingRows(const ListFilter& filter) const;
  // The rows of `candidates` that match, in their order.
  std::vector<int> MatchingRows(const ListFilter& filter, const std::vector<int>& candidates) const;

 private:
  // Folds the record's cells into the row's place.
  template <typename Record>
  void Store(const Record& record, int row);
  bool MatchesTerm(const FilterTerm& term, int row) const;
  std::string_view Cell(int row, int column) const;

  bool built_ = false;
  int rows_ = 0;
  int columns_ = 0;
  // The folded cells of all rows, each followed by the byte 0xFF, which no folded text
  // holds, so that a word never matches across two cells.
  std::string text_;
  // Per row, where its cells begin in text_ and where they end; a cell is found by its
  // cell ends, which keeps the memory (and the time to fill it) small at 100,000 rows.
  std::vector<std::uint32_t> begins_;
  std::vector<std::uint32_t> ends_;
  // Per row, one bit per column whose field is missing.
  std::vector<std::uint32_t> missing_;
  // Per row, whether the Status says an error.
  std::vector<bool> failed_;
};

}  // namespace virelo
