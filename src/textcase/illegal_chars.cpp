// SPDX-License-Identifier: GPL-3.0-or-later
#include "textcase/illegal_chars.h"

namespace virelo {

namespace {

bool IsAsciiSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

bool HasForbiddenNameChar(std::string_view text) {
  return text.find_first_of(kForbiddenNameChars) != std::string_view::npos;
}

std::string RemoveIllegalChars(std::string_view name) {
  std::string kept;
  kept.reserve(name.size());
  for (char c : name) {
    // The cast makes bytes 0x80 and above compare as 128 to 255, so they are kept; read as a
    // signed char they would be negative, pass the test below 32 and be dropped.
    if (static_cast<unsigned char>(c) < 32 || kForbiddenNameChars.find(c) != std::string_view::npos)
      continue;
    kept.push_back(c);
  }
  // Trimming runs after removal, so "  a?  " loses "?" and then its spaces and gives "a". Tab,
  // line feed and the other white space are all below 32 and already gone, so only spaces remain
  // to trim here.
  std::size_t first = 0;
  while (first < kept.size() && IsAsciiSpace(kept[first])) ++first;
  std::size_t last = kept.size();
  while (last > first && IsAsciiSpace(kept[last - 1])) --last;
  // A name of nothing but spaces or forbidden characters leaves first equal to the size, and the
  // result is empty.
  return kept.substr(first, last - first);
}

}  // namespace virelo
