#include "model/sort_rows.h"

#include <algorithm>
#include <climits>
#include <string>

#include "model/text_compare.h"

namespace virelo {

long LeadingNumber(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const int digit = text[i] - '0';
    if (value > (LONG_MAX - digit) / 10) return negative ? LONG_MIN : LONG_MAX;
    value = value * 10 + digit;
  }
  return negative ? -value : value;
}

namespace {

int CompareNumbers(long a, long b) { return a < b ? -1 : (a > b ? 1 : 0); }

int CompareNumberTexts(const std::string& a, const std::string& b) {
  return CompareNumbers(LeadingNumber(a), LeadingNumber(b));
}

std::string WithoutCommas(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ','), text.end());
  return text;
}

template <typename Record>
int CompareShared(const Record& a, const Record& b, int column) {
  auto text = [column](const Record& r) { return CellText(r, column); };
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
    case 8: {
      const std::string pa = text(a), pb = text(b);
      const size_t sa = pa.rfind('/'), sb = pb.rfind('/');
      const std::string_view folderA = sa == std::string::npos ? std::string_view() : std::string_view(pa).substr(0, sa + 1);
      const std::string_view folderB = sb == std::string::npos ? std::string_view() : std::string_view(pb).substr(0, sb + 1);
      if (int c = CompareNoCase(folderA, folderB)) return c;
      return CompareNoCase(std::string_view(pa).substr(folderA.size()), std::string_view(pb).substr(folderB.size()));
    }
    case 9: return CompareNumbers(a.bNoTag, b.bNoTag);
    case 10: return CompareNumberTexts(WithoutCommas(text(a)), WithoutCommas(text(b)));
    case 11:
    case 14:
    case 17: return CompareNumberTexts(text(a), text(b));
    default: return CompareNoCase(text(a), text(b));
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

}  // namespace virelo
