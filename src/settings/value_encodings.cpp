// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/value_encodings.h"

#include <charconv>
#include <algorithm>
#include <limits>

namespace virelo {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

int DecodeInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  bool negative = false;
  // Only one sign is consumed: in "--5" the second "-" stops the digit loop at once, and the text
  // reads as 0.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Accumulates the magnitude and stops growing once it is beyond every int.
  constexpr long long kBeyond = static_cast<long long>(std::numeric_limits<int>::max()) + 2;
  long long magnitude = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    // Clamping at kBeyond keeps the product from overflowing while staying beyond both int limits
    // after the sign: "-2147483648" gives exactly INT_MIN, and longer digit runs clamp to INT_MAX
    // + 2 and then to the nearest int.
    magnitude = std::min(kBeyond, magnitude * 10 + (text[i] - '0'));
  }
  const long long value = negative ? -magnitude : magnitude;
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

std::string EncodeInt(int value) { return std::to_string(value); }

bool DecodeFlag(std::string_view text) { return DecodeInt(text) != 0; }

std::string EncodeFlag(bool value) { return value ? "1" : "0"; }

Colour DecodeColour(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  // The prefix is skipped only when a hexadecimal digit follows it, so "0x" alone reads its
  // leading "0" and gives 0, and so does "0xg".
  if (text.size() - i > 2 && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
      HexDigitValue(text[i + 2]) >= 0) {
    i += 2;
  }
  std::uint64_t value = 0;
  for (; i < text.size() && HexDigitValue(text[i]) >= 0; ++i) {
    value = value * 16 + static_cast<std::uint64_t>(HexDigitValue(text[i]));
    // Checked after each digit, so a ninth significant digit returns the maximum before the 64-bit
    // value could overflow; leading zeros keep the value at 0 and do not count.
    if (value > std::numeric_limits<Colour>::max()) return std::numeric_limits<Colour>::max();
  }
  return static_cast<Colour>(value);
}

std::string EncodeColour(Colour value) {
  char buffer[16];
  // Base-16 to_chars writes lower-case digits without leading zeros; a 32-bit value needs at most
  // eight, so the buffer always suffices.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, 16);
  return std::string(buffer, result.ptr);
}

std::vector<int> DecodeNumberList(std::string_view text, std::size_t limit) {
  std::vector<int> numbers;
  while (numbers.size() < limit) {
    const std::size_t comma = text.find(',');
    // A leading comma means an empty number and ends the list; text after the last comma, such as
    // the "7" in "5,7", has no comma after it and is dropped.
    if (comma == std::string_view::npos || comma == 0) break;
    numbers.push_back(DecodeInt(text.substr(0, comma)));
    text.remove_prefix(comma + 1);
  }
  return numbers;
}

std::string EncodeNumberList(const std::vector<int>& numbers) {
  std::string text;
  for (int n : numbers) {
    text += std::to_string(n);
    text += ',';
  }
  return text;
}

FieldSwitches DecodeCopyMask(std::string_view text) {
  FieldSwitches mask{};
  // Any length other than seven, including the empty text, reads as every field on.
  if (text.size() != mask.size()) return kAllFieldsOn;
  // Any odd digit counts as on, so "3" reads like "1", while letters and even digits read as off.
  for (std::size_t i = 0; i < mask.size(); ++i) mask[i] = IsDigit(text[i]) && (text[i] - '0') % 2 == 1;
  return mask;
}

std::string EncodeCopyMask(const FieldSwitches& mask) {
  std::string text;
  for (bool on : mask) text += on ? '1' : '0';
  return text;
}

}  // namespace virelo
