// SPDX-License-Identifier: GPL-3.0-or-later
#include "textcase/word_list.h"

#include "textcase/char_case.h"
#include "textcase/code_points.h"

namespace virelo {

namespace {

// True when the text holds nothing but commas and white space.
bool HasNoEntryText(std::string_view text) {
  for (char32_t c : DecodeUtf8(text))
    if (c != U',' && !IsWhiteSpace(c)) return false;
  return true;
}

std::string TrimmedEntry(std::string_view entry) {
  CodePoints text = DecodeUtf8(entry);
  TrimWhiteSpace(text);
  return EncodeUtf8(text);
}

}  // namespace

std::vector<std::string> ReadWordList(std::string_view setting) {
  const auto first = setting.find_first_not_of(',');
  if (first == std::string_view::npos) return {};
  const auto last = setting.find_last_not_of(',');
  const std::string_view inner = setting.substr(first, last - first + 1);
  // Without this, a cleared setting would become one empty entry, and an empty prefix
  // capitalises every word: the opposite of what clearing the list asks for.
  if (HasNoEntryText(inner)) return {};

  std::vector<std::string> entries;
  std::size_t start = 0;
  while (true) {
    const auto comma = inner.find(',', start);
    entries.push_back(TrimmedEntry(inner.substr(start, comma == std::string_view::npos ? inner.npos : comma - start)));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return entries;
}

}  // namespace virelo
