// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/sort_rows.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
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
      if (int c = CompareNoCase(a.artist, b.artist)) return c;
      if (int c = CompareNoCase(a.album, b.album)) return c;
      return CompareNoCase(a.title, b.title);
    case kAlbumColumn:
      if (int c = CompareNoCase(a.album, b.album)) return c;
      return CompareNumberTexts(a.track, b.track);
    case kYearColumn: return CompareNumberTexts(a.year, b.year);
    case kTrackColumn: return CompareNumberTexts(a.track, b.track);
    case kFilePathColumn: return CompareCells(a, b, column, ComparePaths);
    case kTagInfoColumn: return CompareNumbers(a.noTag, b.noTag);
    case kFileSizeColumn: return CompareCells(a, b, column, CompareFileSizes);
    case kHeaderPositionColumn:
    case kBitrateColumn:
    case kFramesColumn: return CompareCells(a, b, column, CompareLeadingNumbers);
    default: return CompareCells(a, b, column, CompareNoCaseTexts);
  }
}

// The folded texts of a sort's keys, one after the other: a key names its texts by place,
// so that it stays small and is moved, not copied, by the sort.
struct TextRef {
  std::size_t at = 0;
  std::size_t length = 0;
};

// What a row is sorted by: up to three folded texts, then a number, compared in that
// order, and last the row's place before the sort, so that rows equal by the column keep
// their order. Each column's rule fills the parts it compares and leaves the others
// equal, so that comparing two keys gives CompareRows' answer while every text is folded
// once per sort instead of once per comparison. The first bytes of the first text are
// held in the key itself: most comparisons end there, without a look at the texts (a
// file name mostly fits whole).
struct SortKey {
  long folderRank = 0;  // FilePath: the row's folder among the rows' folders
  // The first 16 bytes of text[0], big-endian, padded with zeros.
  std::uint64_t head[2] = {};
  TextRef text[3];
  long number = 0;
  std::size_t row = 0;
};

class KeyBuilder {
 public:
  explicit KeyBuilder(std::size_t rows) { texts_.reserve(rows * 16); }

  // Folds `s` into the texts and returns its place.
  TextRef add(std::string_view s) {
    TextRef ref{texts_.size(), 0};
    AppendFolded(texts_, s);
    ref.length = texts_.size() - ref.at;
    return ref;
  }
  std::string_view text(const TextRef& ref) const { return std::string_view(texts_).substr(ref.at, ref.length); }
  // Fills the key's head from its first text, once the texts no longer grow.
  void finish(SortKey& key) const {
    const std::string_view first = text(key.text[0]);
    for (std::size_t part = 0; part < 2; ++part) {
      std::uint64_t head = 0;
      for (std::size_t i = 8 * part; i < 8 * part + 8; ++i) {
        head = (head << 8) | (i < first.size() ? static_cast<unsigned char>(first[i]) : 0u);
      }
      key.head[part] = head;
    }
  }

 private:
  std::string texts_;
};

int CompareTexts(std::string_view a, std::string_view b) {
  const int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Compares two keys by the column alone (the row's place left out).
int CompareKeys(const SortKey& a, const SortKey& b, const KeyBuilder& texts) {
  if (int c = CompareNumbers(a.folderRank, b.folderRank)) return c;
  // Equal heads cover a text of up to 16 bytes padded with zeros as well as a longer one
  // starting with zeros, so the texts themselves decide then.
  for (int i = 0; i < 2; ++i) {
    if (a.head[i] != b.head[i]) return a.head[i] < b.head[i] ? -1 : 1;
  }
  for (int i = 0; i < 3; ++i) {
    if (int c = CompareTexts(texts.text(a.text[i]), texts.text(b.text[i]))) return c;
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
// The rows are visited in `visit` order (see SortView), and their ranks given in that order.
template <typename Record>
std::vector<long> FolderRanks(const std::vector<Record*>& view, const std::vector<std::size_t>& visit) {
  std::unordered_map<std::string_view, std::size_t> ids;
  std::vector<std::string> folded;  // per distinct folder
  std::vector<std::size_t> rowFolder(visit.size());
  std::string_view previous;
  for (std::size_t k = 0; k < visit.size(); ++k) {
    const std::string_view folder = FolderOf(PathOf(*view[visit[k]]));
    // Rows of one folder mostly follow each other.
    if (k > 0 && folder == previous) {
      rowFolder[k] = rowFolder[k - 1];
      continue;
    }
    const auto [at, added] = ids.try_emplace(folder, folded.size());
    if (added) folded.push_back(FoldedText(folder));
    rowFolder[k] = at->second;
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
  std::vector<long> ranks(visit.size());
  for (std::size_t k = 0; k < visit.size(); ++k) ranks[k] = rankOf[rowFolder[k]];
  return ranks;
}

template <typename Record>
SortKey SharedKey(const Record& r, int column, KeyBuilder& texts) {
  SortKey key;
  switch (column) {
    case kArtistColumn:
      key.text[0] = texts.add(r.artist);
      key.text[1] = texts.add(r.album);
      key.text[2] = texts.add(r.title);
      break;
    case kAlbumColumn:
      key.text[0] = texts.add(r.album);
      key.number = NumberAt(r.track, false);
      break;
    case kYearColumn: key.number = NumberAt(r.year, false); break;
    case kTrackColumn: key.number = NumberAt(r.track, false); break;
    case kFilePathColumn: {
      // The folder's part is its rank, which SortView fills in.
      const std::string_view path = PathOf(r);
      key.text[0] = texts.add(path.substr(FolderOf(path).size()));
      break;
    }
    case kTagInfoColumn: key.number = r.noTag; break;
    case kFileSizeColumn: key.number = NumberAt(CellForKey(r, column), true); break;
    case kHeaderPositionColumn:
    case kBitrateColumn:
    case kFramesColumn: key.number = NumberAt(CellForKey(r, column), false); break;
    default: {
      const std::string* stored = StoredCellText(r, column);
      key.text[0] = stored ? texts.add(*stored) : texts.add(CellText(r, column));
      break;
    }
  }
  return key;
}

SortKey KeyOf(const ID3v1Record& r, int column, KeyBuilder& texts) { return SharedKey(r, column, texts); }

SortKey KeyOf(const ID3v2Record& r, int column, KeyBuilder& texts) {
  SortKey key;
  switch (column) {
    case kLyricsColumn: key.number = r.noLyrics; return key;
    case kPictureColumn: key.number = r.noPicture; return key;
    default: return SharedKey(r, column, texts);
  }
}

// The rows a sort handles between two calls of its `between`.
constexpr std::size_t kRowsBetweenCalls = 8192;

// Sorts `keys` in runs of kRowsBetweenCalls keys, merged pairwise, calling `between` after
// each run and each merge. `less` is a strict total order (the row's place decides between
// keys equal by the column), so the unstable sort of a run gives the stable order.
template <typename Less>
void SortInSteps(std::vector<SortKey>& keys, const Less& less, const std::function<void()>& between) {
  const std::size_t n = keys.size();
  const auto at = [&keys](std::size_t i) { return keys.begin() + static_cast<std::ptrdiff_t>(i); };
  for (std::size_t lo = 0; lo < n; lo += kRowsBetweenCalls) {
    std::sort(at(lo), at(std::min(n, lo + kRowsBetweenCalls)), less);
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
  // The records are read in the order they lie in memory, not in the view's order: a
  // view sorted by another column sends each row to a record far from the last one, and
  // waiting for those, not comparing, took most of the time of a big sort.
  std::vector<std::pair<const Record*, std::size_t>> byAddress(view.size());
  for (std::size_t i = 0; i < view.size(); ++i) byAddress[i] = {view[i], i};
  std::sort(byAddress.begin(), byAddress.end(), [](const auto& a, const auto& b) {
    return std::less<const Record*>()(a.first, b.first);
  });
  std::vector<std::size_t> visit(view.size());
  for (std::size_t i = 0; i < visit.size(); ++i) visit[i] = byAddress[i].second;
  // The keys are made in that order too: their own order does not matter to the sort.
  KeyBuilder texts(view.size());
  std::vector<SortKey> keys;
  keys.reserve(view.size());
  for (const std::size_t row : visit) {
    keys.push_back(KeyOf(*view[row], column, texts));
    keys.back().row = row;
    if (keys.size() % kRowsBetweenCalls == 0) between();
  }
  for (SortKey& key : keys) texts.finish(key);
  if (column == kFilePathColumn) {
    const std::vector<long> ranks = FolderRanks(view, visit);
    for (std::size_t i = 0; i < keys.size(); ++i) keys[i].folderRank = ranks[i];
  }
  SortInSteps(keys, [&texts, ascending](const SortKey& a, const SortKey& b) {
    const int c = CompareKeys(a, b, texts);
    if (c != 0) return ascending ? c < 0 : c > 0;
    return a.row < b.row;
  }, between);
  std::vector<Record*> sorted;
  sorted.reserve(view.size());
  for (const SortKey& key : keys) sorted.push_back(view[key.row]);
  view.swap(sorted);
}

}  // namespace

int CompareRows(const ID3v1Record& a, const ID3v1Record& b, int column) { return CompareShared(a, b, column); }

int CompareRows(const ID3v2Record& a, const ID3v2Record& b, int column) {
  switch (column) {
    case kLyricsColumn: return CompareNumbers(a.noLyrics, b.noLyrics);
    case kPictureColumn: return CompareNumbers(a.noPicture, b.noPicture);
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
