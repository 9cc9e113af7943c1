// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/find_item.h"

#include <functional>
#include <string_view>

#include "model/text_compare.h"
#include "operations/list_rows.h"

namespace virelo {

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx and do not start a character.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The front of `name` with as many characters as `text` has (each UTF-8 sequence, or each
// stray byte, counting as one), so that a prefix compares character by character.
std::string_view FrontLike(std::string_view name, std::string_view text) {
  // Characters are counted as bytes that are not continuation bytes. Example: text "é" (two bytes)
  // is one character, so name "éa" gives "é". A shorter name is returned whole.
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
  // Compares byte for byte, so letter case counts; the full path matches as well as the file name.
  return data.fileName == text || data.filePath == text;
}

bool MatchesPrefix(const FileLocation& data, const std::string& text) {
  return CompareNoCase(FrontLike(data.fileName, text), text) == 0;
}

// Positions 0 to count-1 of a list, or of the rows a filter shows; rowAt gives the row at
// a position.
struct Rows {
  // The number of positions searched.
  int count;
  // Maps a position to a row of the list.
  std::function<int(int)> rowAt;
};

template <typename Matches>
int FirstMatch(const Workspace& ws, ListKind list, const Rows& rows, int from, int to, const Matches& matches) {
  // Returns the position where the match was found, not the row.
  for (int at = from; at < to; ++at) {
    if (matches(RowLocation(ws, list, rows.rowAt(at)))) return at;
  }
  return -1;
}

int FindExact(const Workspace& ws, ListKind list, const Rows& rows, int start, const std::string& text) {
  const auto matches = [&](const FileLocation& data) { return MatchesExactly(data, text); };
  const int at = FirstMatch(ws, list, rows, start, rows.count, matches);
  // The search wraps around: from `start` to the end, then 0 to start-1. When start is 0 the
  // second range is empty.
  return at >= 0 ? at : FirstMatch(ws, list, rows, 0, start, matches);
}

int FindPrefix(const Workspace& ws, ListKind list, const Rows& rows, int start, const std::string& text) {
  const auto matches = [&](const FileLocation& data) { return MatchesPrefix(data, text); };
  const int at = FirstMatch(ws, list, rows, start, rows.count, matches);
  // With start 0 the first scan has already covered every position, so it gives the answer,
  // including -1.
  return at >= 0 || start == 0 ? at : FirstMatch(ws, list, rows, 0, start, matches);
}

int Find(const Workspace& ws, ListKind list, const Rows& rows, int start, const std::string& text, FindMatch match) {
  // A start outside the positions counts as 0.
  if (start < 0 || start >= rows.count) start = 0;
  if (match != FindMatch::prefix) {
    const int at = FindExact(ws, list, rows, start, text);
    // An exact search stops here, even with -1. exactOrPrefix goes on to the prefix search only
    // when no row matched exactly.
    if (at >= 0 || match == FindMatch::exact) return at;
  }
  return FindPrefix(ws, list, rows, start, text);
}

}  // namespace

int FindItem(const Workspace& ws, ListKind list, int start, const std::string& text, FindMatch match) {
  if (!IsValidRow(ws, list, start)) start = 0;
  // The positions are the list's rows themselves.
  return Find(ws, list, {RowCount(ws, list), [](int at) { return at; }}, start, text, match);
}

int FindItemAmong(const Workspace& ws, ListKind list, const std::vector<int>& rows, int start, const std::string& text,
                  FindMatch match) {
  // A position maps through `rows`. The lambda holds `rows` by reference and is used only during
  // this call.
  return Find(ws, list, {static_cast<int>(rows.size()), [&](int at) { return rows[static_cast<std::size_t>(at)]; }},
              start, text, match);
}

}  // namespace virelo
