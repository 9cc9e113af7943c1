// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/sort_rows.h"

#include <algorithm>
#include <climits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/text_compare.h"

namespace virelo {

namespace {

// atol's reading of a text; with `skipCommas` the commas are passed over wherever they
// stand, as if removed first ("1,711 bytes" reads 1711).
long NumberAt(std::string_view text, bool skipCommas) {
  size_t i = 0;
  const auto skip = [&] {
    while (skipCommas && i < text.size() && text[i] == ',') ++i;
  };
  const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  for (skip(); i < text.size() && isSpace(text[i]); skip()) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i++] == '-';
    skip();
  }
  long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; skip()) {
    const int digit = text[i++] - '0';
    if (value > (LONG_MAX - digit) / 10) return negative ? LONG_MIN : LONG_MAX;
    value = value * 10 + digit;
  }
  return negative ? -value : value;
}

int CompareNumbers(long a, long b) { return a < b ? -1 : (a > b ? 1 : 0); }

int CompareNumberTexts(std::string_view a, std::string_view b, bool skipCommas = false) {
  return CompareNumbers(NumberAt(a, skipCommas), NumberAt(b, skipCommas));
}

// The folder part of a path, up to and with its last '/'.
std::string_view FolderOf(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}

int ComparePaths(std::string_view a, std::string_view b) {
  const std::string_view folderA = FolderOf(a), folderB = FolderOf(b);
  if (int c = CompareNoCase(folderA, folderB)) return c;
  return CompareNoCase(a.substr(folderA.size()), b.substr(folderB.size()));
}

// Compares the cells of a column through the texts the records hold, copying only the
// texts that are made when shown (TagInfo and Status).
template <typename Record>
int CompareCells(const Record& a, const Record& b, int column, int (*compare)(std::string_view, std::string_view)) {
  const std::string* storedA = StoredCellText(a, column);
  const std::string* storedB = StoredCellText(b, column);
  if (storedA && storedB) return compare(*storedA, *storedB);
  return compare(storedA ? *storedA : CellText(a, column), storedB ? *storedB : CellText(b, column));
}

int CompareNoCaseTexts(std::string_view a, std::string_view b) { return CompareNoCase(a, b); }
int CompareFileSizes(std::string_view a, std::string_view b) { return CompareNumberTexts(a, b, true); }
int CompareLeadingNumbers(std::string_view a, std::string_view b) { return CompareNumberTexts(a, b); }

template <typename Record>
int CompareShared(const Record& a, const Record& b, int column) {
  switch (column) {
    case kArtistColumn:
      if (int c = CompareNoCase(a.szArtist, b.szArtist)) return c;
      if (int c = CompareNoCase(a.szAlbum, b.szAlbum)) return c;
      return CompareNoCase(a.szTitle, b.szTitle);
    case kAlbumColumn:
      if (int c = CompareNoCase(a.szAlbum, b.szAlbum)) return c;
      return CompareNumberTexts(a.szTrack, b.szTrack);
    case kYearColumn: return CompareNumberTexts(a.szYear, b.szYear);
    case kTrackColumn: return CompareNumberTexts(a.szTrack, b.szTrack);
    case kFilePathColumn: return CompareCells(a, b, column, ComparePaths);
    case kTagInfoColumn: return CompareNumbers(a.bNoTag, b.bNoTag);
    case kFileSizeColumn: return CompareCells(a, b, column, CompareFileSizes);
    case kHeaderPositionColumn:
    case kBitrateColumn:
    case kFramesColumn: return CompareCells(a, b, column, CompareLeadingNumbers);
    default: return CompareCells(a, b, column, CompareNoCaseTexts);
  }
}

// What a row is sorted by: up to three folded texts, then a number, compared in that
// order. Each column's rule fills the parts it compares and leaves the others equal, so
// that comparing two keys gives CompareRows' answer while every text is folded once per
// sort instead of once per comparison.
struct SortKey {
  long folderRank = 0;  // FilePath: the row's folder among the rows' folders
  std::string text[3];
  long number = 0;
};

int CompareKeys(const SortKey& a, const SortKey& b) {
  if (int c = CompareNumbers(a.folderRank, b.folderRank)) return c;
  for (int i = 0; i < 3; ++i) {
    if (int c = a.text[i].compare(b.text[i])) return c < 0 ? -1 : 1;
  }
  return CompareNumbers(a.number, b.number);
}

template <typename Record>
std::string CellForKey(const Record& r, int column) {
  const std::string* stored = StoredCellText(r, column);
  return stored ? *stored : CellText(r, column);
}

template <typename Record>
std::string_view PathOf(const Record& r) {
  const std::string* path = StoredCellText(r, kFilePathColumn);
  return path ? std::string_view(*path) : std::string_view();
}

// The rank of each row's folder among the folders of the rows, equal folders (without
// regard to case) ranking equal. A list holds few folders, each in many rows: each is
// folded once here instead of once per row.
template <typename Record>
std::vector<long> FolderRanks(const std::vector<Record*>& view) {
  std::unordered_map<std::string_view, std::size_t> ids;
  std::vector<std::string> folded;  // per distinct folder
  std::vector<std::size_t> rowFolder(view.size());
  std::string_view previous;
  for (std::size_t i = 0; i < view.size(); ++i) {
    const std::string_view folder = FolderOf(PathOf(*view[i]));
    // Rows of one folder mostly follow each other.
    if (i > 0 && folder == previous) {
      rowFolder[i] = rowFolder[i - 1];
      continue;
    }
    const auto [at, added] = ids.try_emplace(folder, folded.size());
    if (added) folded.push_back(FoldedText(folder));
    rowFolder[i] = at->second;
    previous = folder;
  }
  std::vector<std::size_t> byText(folded.size());
  for (std::size_t k = 0; k < byText.size(); ++k) byText[k] = k;
  std::sort(byText.begin(), byText.end(), [&](std::size_t a, std::size_t b) { return folded[a] < folded[b]; });
  std::vector<long> rankOf(folded.size());
  long rank = 0;
  for (std::size_t k = 0; k < byText.size(); ++k) {
    if (k > 0 && folded[byText[k]] != folded[byText[k - 1]]) ++rank;
    rankOf[byText[k]] = rank;
  }
  std::vector<long> ranks(view.size());
  for (std::size_t i = 0; i < view.size(); ++i) ranks[i] = rankOf[rowFolder[i]];
  return ranks;
}

template <typename Record>
SortKey SharedKey(const Record& r, int column) {
  SortKey key;
  switch (column) {
    case kArtistColumn:
      key.text[0] = FoldedText(r.szArtist);
      key.text[1] = FoldedText(r.szAlbum);
      key.text[2] = FoldedText(r.szTitle);
      break;
    case kAlbumColumn:
      key.text[0] = FoldedText(r.szAlbum);
      key.number = NumberAt(r.szTrack, false);
      break;
    case kYearColumn: key.number = NumberAt(r.szYear, false); break;
    case kTrackColumn: key.number = NumberAt(r.szTrack, false); break;
    case kFilePathColumn: {
      // The folder's part is its rank, which SortView fills in.
      const std::string_view path = PathOf(r);
      key.text[0] = FoldedText(path.substr(FolderOf(path).size()));
      break;
    }
    case kTagInfoColumn: key.number = r.bNoTag; break;
    case kFileSizeColumn: key.number = NumberAt(CellForKey(r, column), true); break;
    case kHeaderPositionColumn:
    case kBitrateColumn:
    case kFramesColumn: key.number = NumberAt(CellForKey(r, column), false); break;
    default: key.text[0] = FoldedText(CellForKey(r, column)); break;
  }
  return key;
}

SortKey KeyOf(const ID3v1Record& r, int column) { return SharedKey(r, column); }

SortKey KeyOf(const ID3v2Record& r, int column) {
  SortKey key;
  switch (column) {
    case kLyricsColumn: key.number = r.bNoLyrics; return key;
    case kPictureColumn: key.number = r.bNoPicture; return key;
    default: return SharedKey(r, column);
  }
}

// The rows a sort handles between two calls of its `between`.
constexpr std::size_t kRowsBetweenCalls = 8192;

// A stable sort of `order` in runs of kRowsBetweenCalls rows, merged pairwise, calling
// `between` after each run and each merge.
template <typename Less>
void SortInSteps(std::vector<size_t>& order, const Less& less, const std::function<void()>& between) {
  const std::size_t n = order.size();
  const auto at = [&order](std::size_t i) { return order.begin() + static_cast<std::ptrdiff_t>(i); };
  for (std::size_t lo = 0; lo < n; lo += kRowsBetweenCalls) {
    std::stable_sort(at(lo), at(std::min(n, lo + kRowsBetweenCalls)), less);
    between();
  }
  for (std::size_t width = kRowsBetweenCalls; width < n; width *= 2) {
    for (std::size_t lo = 0; lo + width < n; lo += 2 * width) {
      std::inplace_merge(at(lo), at(lo + width), at(std::min(n, lo + 2 * width)), less);
      between();
    }
  }
}

// Sorts the rows by keys made once per row, keeping the order of rows that compare equal.
template <typename Record>
void SortView(std::vector<Record*>& view, int column, bool ascending, const std::function<void()>& between) {
  std::vector<SortKey> keys;
  keys.reserve(view.size());
  for (const Record* r : view) {
    keys.push_back(KeyOf(*r, column));
    if (keys.size() % kRowsBetweenCalls == 0) between();
  }
  if (column == kFilePathColumn) {
    const std::vector<long> ranks = FolderRanks(view);
    for (std::size_t i = 0; i < keys.size(); ++i) keys[i].folderRank = ranks[i];
  }
  std::vector<size_t> order(view.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  SortInSteps(order, [&keys, ascending](size_t a, size_t b) {
    const int c = CompareKeys(keys[a], keys[b]);
    return ascending ? c < 0 : c > 0;
  }, between);
  std::vector<Record*> sorted;
  sorted.reserve(view.size());
  for (size_t i : order) sorted.push_back(view[i]);
  view.swap(sorted);
}

}  // namespace

int CompareRows(const ID3v1Record& a, const ID3v1Record& b, int column) { return CompareShared(a, b, column); }

int CompareRows(const ID3v2Record& a, const ID3v2Record& b, int column) {
  switch (column) {
    case kLyricsColumn: return CompareNumbers(a.bNoLyrics, b.bNoLyrics);
    case kPictureColumn: return CompareNumbers(a.bNoPicture, b.bNoPicture);
    default: return CompareShared(a, b, column);
  }
}

void SortRows(std::vector<ID3v1Record*>& view, int column, bool ascending) {
  SortView(view, column, ascending, [] {});
}
void SortRows(std::vector<ID3v2Record*>& view, int column, bool ascending) {
  SortView(view, column, ascending, [] {});
}
void SortRows(std::vector<ID3v1Record*>& view, int column, bool ascending, const std::function<void()>& between) {
  SortView(view, column, ascending, between);
}

long LeadingNumber(const std::string& text) { return NumberAt(text, false); }

}  // namespace virelo
