#include "model/sort_rows.h"

#include <algorithm>
#include <climits>
#include <string>
#include <string_view>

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
    case 2:
      if (int c = CompareNoCase(a.szArtist, b.szArtist)) return c;
      if (int c = CompareNoCase(a.szAlbum, b.szAlbum)) return c;
      return CompareNoCase(a.szTitle, b.szTitle);
    case 3:
      if (int c = CompareNoCase(a.szAlbum, b.szAlbum)) return c;
      return CompareNumberTexts(a.szTrack, b.szTrack);
    case 4: return CompareNumberTexts(a.szYear, b.szYear);
    case 6: return CompareNumberTexts(a.szTrack, b.szTrack);
    case 8: return CompareCells(a, b, column, ComparePaths);
    case 9: return CompareNumbers(a.bNoTag, b.bNoTag);
    case 10: return CompareCells(a, b, column, CompareFileSizes);
    case 11:
    case 14:
    case 17: return CompareCells(a, b, column, CompareLeadingNumbers);
    default: return CompareCells(a, b, column, CompareNoCaseTexts);
  }
}

template <typename Record>
void SortView(std::vector<Record*>& view, int column, bool ascending) {
  std::stable_sort(view.begin(), view.end(), [column, ascending](const Record* a, const Record* b) {
    const int c = CompareRows(*a, *b, column);
    return ascending ? c < 0 : c > 0;
  });
}

}  // namespace

int CompareRows(const structID3v11& a, const structID3v11& b, int column) { return CompareShared(a, b, column); }

int CompareRows(const structID3v2x& a, const structID3v2x& b, int column) {
  switch (column) {
    case 22: return CompareNumbers(a.bNoLyrics, b.bNoLyrics);
    case 23: return CompareNumbers(a.bNoPicture, b.bNoPicture);
    default: return CompareShared(a, b, column);
  }
}

void SortRows(std::vector<structID3v11*>& view, int column, bool ascending) { SortView(view, column, ascending); }
void SortRows(std::vector<structID3v2x*>& view, int column, bool ascending) { SortView(view, column, ascending); }

long LeadingNumber(const std::string& text) { return NumberAt(text, false); }

}  // namespace virelo
