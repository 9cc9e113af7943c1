// SPDX-License-Identifier: GPL-3.0-or-later
#include "textcase/char_case.h"

#include <utf8proc.h>

namespace virelo {

namespace {

constexpr char32_t kCapitalSigma = 0x03A3;
constexpr char32_t kFinalSigma = 0x03C2;

utf8proc_category_t CategoryOf(char32_t c) {
  // Raw bytes lie above the Unicode range, so they are classed as unassigned instead of being
  // passed to utf8proc.
  if (IsRawByte(c)) return UTF8PROC_CATEGORY_CN;
  return utf8proc_category(static_cast<utf8proc_int32_t>(c));
}

// A case change that would leave the allowed characters is not made.
char32_t Bounded(char32_t c, utf8proc_int32_t mapped, char32_t highest) {
  const auto result = static_cast<char32_t>(mapped);
  // Keeps the mapping when it stays within the limit, or when the source was itself beyond it;
  // with kLatin1Characters, "ÿ" (U+00FF) would map to U+0178 and so stays as it is.
  return (result <= highest || c > highest) ? result : c;
}

bool IsCased(char32_t c) {
  const auto category = CategoryOf(c);
  return category == UTF8PROC_CATEGORY_LU || category == UTF8PROC_CATEGORY_LL ||
         category == UTF8PROC_CATEGORY_LT;
}

// Characters that may sit inside a word without ending it for the final-sigma rule:
// accents, format characters, modifier letters and the apostrophe-like marks.
bool IsCaseIgnorable(char32_t c) {
  // Punctuation characters that the category test below would not count are listed by code point.
  switch (c) {
    case 0x0027: case 0x002E: case 0x003A: case 0x00B7: case 0x0387: case 0x2018:
    case 0x2019: case 0x2024: case 0x2027:
      return true;
    default:
      break;
  }
  const auto category = CategoryOf(c);
  return category == UTF8PROC_CATEGORY_MN || category == UTF8PROC_CATEGORY_ME ||
         category == UTF8PROC_CATEGORY_CF || category == UTF8PROC_CATEGORY_LM ||
         category == UTF8PROC_CATEGORY_SK;
}

// Unicode's Final_Sigma condition: a cased letter before the sigma, none after it
// (skipping the case-ignorable characters on both sides).
bool EndsWord(const CodePoints& text, std::size_t at) {
  std::size_t before = at;
  while (before > 0 && IsCaseIgnorable(text[before - 1])) --before;
  // Nothing cased before the sigma, as with a lone "Σ" or one at a word's start, means it lowers
  // to the ordinary "σ".
  if (before == 0 || !IsCased(text[before - 1])) return false;
  std::size_t after = at + 1;
  while (after < text.size() && IsCaseIgnorable(text[after])) ++after;
  // A cased letter after the ignorable run means the sigma is inside a word: in "ΣΑΣ" only the
  // last sigma qualifies.
  return after == text.size() || !IsCased(text[after]);
}

}  // namespace

bool IsWhiteSpace(char32_t c) {
  // The ASCII controls from tab to carriage return, the space and U+0085 are tested directly; any
  // other ASCII character is never white space.
  if ((c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85) return true;
  if (c < 0x80) return false;
  const auto category = CategoryOf(c);
  return category == UTF8PROC_CATEGORY_ZS || category == UTF8PROC_CATEGORY_ZL ||
         category == UTF8PROC_CATEGORY_ZP;
}

bool IsCombiningMark(char32_t c) {
  const auto category = CategoryOf(c);
  return category == UTF8PROC_CATEGORY_MN || category == UTF8PROC_CATEGORY_MC ||
         category == UTF8PROC_CATEGORY_ME;
}

char32_t ToLowerChar(char32_t c, char32_t highest) {
  // ASCII is mapped by arithmetic without a library call, and raw bytes are returned unchanged.
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
  if (IsRawByte(c)) return c;
  return Bounded(c, utf8proc_tolower(static_cast<utf8proc_int32_t>(c)), highest);
}

char32_t ToUpperChar(char32_t c, char32_t highest) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
  if (IsRawByte(c)) return c;
  return Bounded(c, utf8proc_toupper(static_cast<utf8proc_int32_t>(c)), highest);
}

char32_t ToTitleChar(char32_t c, char32_t highest) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
  if (IsRawByte(c)) return c;
  return Bounded(c, utf8proc_totitle(static_cast<utf8proc_int32_t>(c)), highest);
}

void ToLowerText(CodePoints& text, char32_t highest) {
  // Decide every sigma on the text as given, before its neighbours change.
  const CodePoints original = text;
  // Each result is read from the copy so the sigma test sees the original neighbours; a final
  // sigma beyond the limit leaves the capital as it was.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (original[i] == kCapitalSigma && EndsWord(original, i))
      text[i] = kFinalSigma <= highest ? kFinalSigma : original[i];
    else
      text[i] = ToLowerChar(original[i], highest);
  }
}

void ToUpperText(CodePoints& text, char32_t highest) {
  for (char32_t& c : text) c = ToUpperChar(c, highest);
}

void TrimWhiteSpace(CodePoints& text) {
  std::size_t first = 0;
  while (first < text.size() && IsWhiteSpace(text[first])) ++first;
  std::size_t last = text.size();
  while (last > first && IsWhiteSpace(text[last - 1])) --last;
  // An all-white-space text leaves first equal to last and becomes empty.
  text = text.substr(first, last - first);
}

void AppendCaseKey(CodePoints& key, char32_t c) {
  // ASCII and raw bytes have no decomposition and are only lowered.
  if (c < 0x80 || IsRawByte(c)) {
    key.push_back(ToLowerChar(c));
    return;
  }
  utf8proc_int32_t parts[8];
  int boundclass = 0;
  const auto count = utf8proc_decompose_char(static_cast<utf8proc_int32_t>(c), parts, 8,
                                             UTF8PROC_DECOMPOSE, &boundclass);
  // A negative count is an error and a count above eight did not fit the buffer; both fall back to
  // folding the character whole.
  if (count <= 0 || count > 8) {
    // Lowering the upper case folds variants such as the final sigma onto the plain lower letter.
    key.push_back(ToLowerChar(ToUpperChar(c)));
    return;
  }
  // Simple folding of each part: the lower case of its upper case.
  for (utf8proc_ssize_t i = 0; i < count; ++i)
    key.push_back(ToLowerChar(ToUpperChar(static_cast<char32_t>(parts[i]))));
}

CodePoints CaseKey(const CodePoints& text) {
  CodePoints key;
  key.reserve(text.size());
  // A key may be longer than its text, since one character can decompose into several elements.
  for (char32_t c : text) AppendCaseKey(key, c);
  return key;
}

}  // namespace virelo
