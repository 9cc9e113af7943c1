// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/stored_formats.h"

#include <utility>

#include "formats/dir_format_parser.h"
#include "formats/filename_format_parser.h"
#include "model/text_compare.h"

namespace virelo {

namespace {

// The sign is checked before the cast, because casting -1 to size_t would give a huge value that
// fails the bound only by chance.
bool InRange(const std::vector<std::string>& list, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

// An empty list gives -1.
int LastIndex(const std::vector<std::string>& list) { return static_cast<int>(list.size()) - 1; }

// Takes entry `from` out and puts it back so that it stands at `to`.
int MoveEntry(std::vector<std::string>& list, int from, int to) {
  // The entry is erased before it is reinserted, so `to` counts places in the shortened list:
  // [a,b,c] from 0 to 2 gives [b,c] and then [b,c,a].
  std::string entry = std::move(list[static_cast<std::size_t>(from)]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + to, std::move(entry));
  return to;
}

}  // namespace

// A linear scan, so when entries differ only in letter case the earliest one is found.
int FindStoredFormat(const std::vector<std::string>& list, std::string_view text) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (CompareNoCase(list[i], text) == 0) return static_cast<int>(i);
  return -1;
}

int StoreFormatText(std::vector<std::string>& list, const std::string& text) {
  const int found = FindStoredFormat(list, text);
  // An existing entry keeps its place and its own letter case, and the new text's spelling is
  // dropped.
  if (found >= 0) return found;
  // Inserting at the front moves every other entry's index up by one.
  list.insert(list.begin(), text);
  return 0;
}

std::optional<int> StoreFilenameFormat(std::vector<std::string>& list, const std::string& text,
                                       ParsedFormat& parsed, Reporter& reporter) {
  FilenameFormatParser parse(text, reporter);
  const bool valid = parse.Parse();
  // `parsed` is assigned before the validity check, so the caller gets the parse result even when
  // the text is rejected.
  parsed = parse.parsed;
  if (!valid) return std::nullopt;
  return StoreFormatText(list, text);
}

std::optional<int> StoreDirFormat(std::vector<std::string>& list, const std::string& text,
                                  ParsedDirFormat& parsed, Reporter& reporter) {
  DirFormatParser parse(text, reporter);
  const bool valid = parse.Parse();
  parsed = parse.parsed;
  if (!valid) return std::nullopt;
  return StoreFormatText(list, text);
}

int DeleteStoredFormat(std::vector<std::string>& list, int index) {
  if (!InRange(list, index)) return -1;
  list.erase(list.begin() + index);
  if (list.empty()) return -1;
  // Deleting index 2 of four entries selects 1, while deleting index 0 selects the entry that
  // moved up to 0.
  return index > 0 ? index - 1 : 0;
}

int MoveStoredFormatUp(std::vector<std::string>& list, int index) {
  if (!InRange(list, index)) return index;
  // For [a,b,c], index 0 wraps to 2 and gives [b,c,a].
  return MoveEntry(list, index, index == 0 ? LastIndex(list) : index - 1);
}

int MoveStoredFormatDown(std::vector<std::string>& list, int index) {
  if (!InRange(list, index)) return index;
  // For [a,b,c], index 2 wraps to 0 and gives [c,a,b]; in a one-entry list, 0 is also the last
  // index, so the entry stays put.
  return MoveEntry(list, index, index == LastIndex(list) ? 0 : index + 1);
}

}  // namespace virelo
