// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/find_item.h"

#include <string_view>

#include "model/text_compare.h"
#include "operations/list_rows.h"

namespace virelo {

namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The front of `name` with as many characters as `text` has (each UTF-8 sequence, or each
// stray byte, counting as one), so that a prefix compares character by character.
std::string_view FrontLike(std::string_view name, std::string_view text) {
  std::size_t characters = 0;
  for (char c : text) characters += IsContinuationByte(c) ? 0 : 1;
  std::size_t end = 0;
  while (end < name.size() && characters > 0) {
    ++end;
    while (end < name.size() && IsContinuationByte(name[end])) ++end;
    --characters;
  }
  return name.substr(0, end);
}

bool MatchesExactly(const FileLocation& data, const std::string& text) {
  return data.fileName == text || data.filePath == text;
}

bool MatchesPrefix(const FileLocation& data, const std::string& text) {
  return CompareNoCase(FrontLike(data.fileName, text), text) == 0;
}

template <typename Matches>
int FirstMatch(const Workspace& ws, ListKind list, int from, int to, const Matches& matches) {
  for (int row = from; row < to; ++row) {
    if (matches(RowLocation(ws, list, row))) return row;
  }
  return -1;
}

int FindExact(const Workspace& ws, ListKind list, int start, const std::string& text) {
  const auto matches = [&](const FileLocation& data) { return MatchesExactly(data, text); };
  const int row = FirstMatch(ws, list, start, RowCount(ws, list), matches);
  return row >= 0 ? row : FirstMatch(ws, list, 0, start, matches);
}

int FindPrefix(const Workspace& ws, ListKind list, int start, const std::string& text) {
  const auto matches = [&](const FileLocation& data) { return MatchesPrefix(data, text); };
  const int row = FirstMatch(ws, list, start, RowCount(ws, list), matches);
  return row >= 0 || start == 0 ? row : FirstMatch(ws, list, 0, start, matches);
}

}  // namespace

int FindItem(const Workspace& ws, ListKind list, int start, const std::string& text, FindMatch match) {
  if (!IsValidRow(ws, list, start)) start = 0;
  if (match != FindMatch::prefix) {
    const int row = FindExact(ws, list, start, text);
    if (row >= 0 || match == FindMatch::exact) return row;
  }
  return FindPrefix(ws, list, start, text);
}

}  // namespace virelo
