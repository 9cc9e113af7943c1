// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/filter_texts.h"

#include <cstring>
#include <functional>

#include "model/search_fold.h"

namespace virelo {

namespace {

constexpr char kCellEnd = static_cast<char>(0xFF);

bool IsTagField(int column) { return column >= kTitleColumn && column <= kGenreColumn; }

// Whether a cell's field counts as missing: an empty text, a tag field or the TagInfo of a
// file without the list's tag, and the Lyrics and Picture cells saying "No".
bool IsMissing(const ID3v1Record& r, int column, std::string_view text) {
  return text.empty() || (r.noTag != 0 && (IsTagField(column) || column == kTagInfoColumn));
}

bool IsMissing(const ID3v2Record& r, int column, std::string_view text) {
  if (column == kLyricsColumn) return r.noLyrics != 0;
  if (column == kPictureColumn) return r.noPicture != 0;
  return text.empty() || (r.noTag != 0 && (IsTagField(column) || column == kTagInfoColumn));
}

bool HasFailed(const FileOutcome* outcome) { return outcome != nullptr && !outcome->IsOk(); }

// The rows of a view in the order of their records in memory (the load's order), so that
// folding reads the records, their texts and the linked records front to back instead of
// jumping through memory as a sorted view would (at 100,000 rows that is most of the
// time). Rows whose record lies outside the array come last.
template <typename Record>
std::vector<int> RowsInMemoryOrder(const std::vector<Record*>& view, const std::vector<Record>& records) {
  std::vector<int> rowOfRecord(records.size(), -1);
  std::vector<bool> placed(view.size(), false);
  const Record* first = records.data();
  const Record* last = records.data() + records.size();
  for (size_t row = 0; row < view.size(); ++row) {
    const Record* r = view[row];
    if (!std::less_equal<>()(first, r) || !std::less<>()(r, last)) continue;
    rowOfRecord[static_cast<size_t>(r - first)] = static_cast<int>(row);
    placed[row] = true;
  }
  std::vector<int> rows;
  rows.reserve(view.size());
  for (int row : rowOfRecord) {
    if (row >= 0) rows.push_back(row);
  }
  for (size_t row = 0; row < view.size(); ++row) {
    if (!placed[row]) rows.push_back(static_cast<int>(row));
  }
  return rows;
}

// About the bytes the folded cells of a list take, so that the buffer grows once: the
// stored texts, a cell end each, and room for the short composed cells.
template <typename Record>
size_t TextSize(const std::vector<Record*>& view, const std::vector<int>& order, int columns) {
  size_t size = 0;
  for (int row : order) {
    for (int column = 0; column < columns; ++column) {
      const std::string* stored = StoredCellText(*view[static_cast<size_t>(row)], column);
      size += (stored != nullptr ? stored->size() : 16) + 1;
    }
  }
  return size + size / 16;
}

}  // namespace

template <typename Record>
void FilterTexts::Store(const Record& record, int row) {
  // A refreshed row's cells go to the end of the buffer; its old ones stay unused until
  // the next build.
  std::uint32_t missing = 0;
  const auto at = static_cast<size_t>(row);
  begins_[at] = static_cast<std::uint32_t>(text_.size());
  for (int column = 0; column < columns_; ++column) {
    // The texts the records hold are read in place; only the composed ones are made.
    const std::string* stored = StoredCellText(record, column);
    if (stored != nullptr) {
      AppendSearchFolded(text_, *stored);
      if (IsMissing(record, column, *stored)) missing |= std::uint32_t{1} << column;
    } else {
      const std::string made = CellText(record, column);
      AppendSearchFolded(text_, made);
      if (IsMissing(record, column, made)) missing |= std::uint32_t{1} << column;
    }
    text_.push_back(kCellEnd);
  }
  ends_[at] = static_cast<std::uint32_t>(text_.size());
  missing_[static_cast<size_t>(row)] = missing;
  failed_[static_cast<size_t>(row)] = HasFailed(record.outcome);
}

void FilterTexts::Build(const Workspace& ws, ListKind list) {
  Clear();
  columns_ = ColumnCount(list);
  rows_ = static_cast<int>(list == ListKind::v1 ? ws.id3v1Rows.size() : ws.id3v2Rows.size());
  const size_t rows = static_cast<size_t>(rows_);
  begins_.assign(rows, 0);
  ends_.assign(rows, 0);
  missing_.assign(rows, 0);
  failed_.assign(rows, false);
  const auto storeAll = [this](const auto& view, const std::vector<int>& order) {
    text_.reserve(TextSize(view, order, columns_));
    for (int row : order) Store(*view[static_cast<size_t>(row)], row);
  };
  if (list == ListKind::v1) {
    storeAll(ws.id3v1Rows, RowsInMemoryOrder(ws.id3v1Rows, ws.id3v1Records));
  } else {
    storeAll(ws.id3v2Rows, RowsInMemoryOrder(ws.id3v2Rows, ws.id3v2Records));
  }
  built_ = true;
}

void FilterTexts::Refresh(const Workspace& ws, ListKind list, int row) {
  if (!built_ || row < 0 || row >= rows_) return;
  const auto at = static_cast<size_t>(row);
  if (list == ListKind::v1) {
    if (at < ws.id3v1Rows.size()) Store(*ws.id3v1Rows[at], row);
  } else if (at < ws.id3v2Rows.size()) {
    Store(*ws.id3v2Rows[at], row);
  }
}

void FilterTexts::Clear() {
  built_ = false;
  rows_ = 0;
  text_.clear();
  begins_.clear();
  ends_.clear();
  missing_.clear();
  failed_.clear();
}

std::string_view FilterTexts::Cell(int row, int column) const {
  const auto at = static_cast<size_t>(row);
  const char* p = text_.data() + begins_[at];
  const char* end = text_.data() + ends_[at];
  for (int skip = column; skip > 0 && p < end; --skip) {
    p = static_cast<const char*>(std::memchr(p, kCellEnd, static_cast<size_t>(end - p))) + 1;
  }
  const char* cellEnd = static_cast<const char*>(std::memchr(p, kCellEnd, static_cast<size_t>(end - p)));
  return std::string_view(p, static_cast<size_t>(cellEnd - p));
}

bool FilterTexts::MatchesTerm(const FilterTerm& term, int row) const {
  const auto at = static_cast<size_t>(row);
  switch (term.kind) {
    case FilterTerm::Kind::statusOk: return !failed_[at];
    case FilterTerm::Kind::statusError: return failed_[at];
    case FilterTerm::Kind::missing:
      return term.column >= 0 && term.column < columns_ && ((missing_[at] >> term.column) & 1U) != 0;
    case FilterTerm::Kind::word: break;
  }
  if (term.column >= 0) {
    return term.column < columns_ && Cell(row, term.column).find(term.folded) != std::string_view::npos;
  }
  const std::string_view whole = std::string_view(text_).substr(begins_[at], ends_[at] - begins_[at]);
  return whole.find(term.folded) != std::string_view::npos;
}

bool FilterTexts::Matches(const ListFilter& filter, int row) const {
  if (row < 0 || row >= rows_) return false;
  for (const FilterTerm& term : filter.terms) {
    if (MatchesTerm(term, row) == term.exclude) return false;
  }
  return true;
}

std::vector<int> FilterTexts::MatchingRows(const ListFilter& filter) const {
  std::vector<int> rows;
  rows.reserve(static_cast<size_t>(rows_));
  for (int row = 0; row < rows_; ++row) {
    if (Matches(filter, row)) rows.push_back(row);
  }
  return rows;
}

std::vector<int> FilterTexts::MatchingRows(const ListFilter& filter, const std::vector<int>& candidates) const {
  std::vector<int> rows;
  for (int row : candidates) {
    if (Matches(filter, row)) rows.push_back(row);
  }
  return rows;
}

}  // namespace virelo
