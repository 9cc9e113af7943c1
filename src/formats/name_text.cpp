// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/name_text.h"

#include <climits>

namespace virelo {

// ASCII only: bytes of multi-byte UTF-8 characters (0x80 and above) never count as white space.
bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string TrimTrailingWhiteSpace(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && IsWhiteSpace(text[end - 1])) --end;
  return std::string(text.substr(0, end));
}

std::string TrimLeadingWhiteSpace(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && IsWhiteSpace(text[start])) ++start;
  return std::string(text.substr(start));
}

// " -12x" gives -12; "+", "" and "abc" give 0.
int LeadingInteger(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && IsWhiteSpace(text[at])) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  long long value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    value = value * 10 + (text[at] - '0');
    // Capping at INT_MAX + 1 keeps the long long from overflowing on long digit runs, and lets
    // "-2147483648" become INT_MIN exactly.
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  // Only a positive value can still be INT_MAX + 1 here; it is lowered to INT_MAX.
  if (value > INT_MAX) value = INT_MAX;
  return static_cast<int>(value);
}

std::string CutToWholeCharacters(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return std::string(text);
  std::size_t end = maxBytes;
  // A byte 10xxxxxx continues a character: back off to the start of that character.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end));
}

// Removes every trailing `c`: "a//" gives "a", and "///" gives "".
std::string WithoutTrailing(std::string_view text, char c) {
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == c) --end;
  return std::string(text.substr(0, end));
}

std::string WithOneTrailing(std::string_view text, char c) { return WithoutTrailing(text, c) + c; }

std::string WithoutLeading(std::string_view text, char c) {
  std::size_t start = 0;
  while (start < text.size() && text[start] == c) ++start;
  return std::string(text.substr(start));
}

}  // namespace virelo
