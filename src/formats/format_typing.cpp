// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/format_typing.h"

#include <algorithm>
#include <array>
#include <utility>

namespace virelo {

namespace {

using Code = std::pair<std::string_view, std::string_view>;

// Codes are tried in array order, and the scan restarts after every replacement. "*2 - *1"
// therefore becomes "*2 - <Artist>" and then "<Title> - <Artist>", placeholdersTyped is [<Artist>,
// <Title>], and the caret is 7, after "<Title>".
constexpr std::array<Code, 7> kFilenameCodes{{{"*1", "<Artist>"},
                                              {"*2", "<Title>"},
                                              {"*3", "<Album>"},
                                              {"*4", "<Year>"},
                                              {"*5", "<Comment>"},
                                              {"*6", "<Track>"},
                                              {"*0", "<Ignore>"}}};

// "*2" and "*6" are not listed, so in a directory format they stay as typed.
constexpr std::array<Code, 6> kDirCodes{{{"*1", "<Artist>"},
                                         {"*3", "<Album>"},
                                         {"*4", "<Year>"},
                                         {"*5", "<Comment>"},
                                         {"*7", "<Genre>"},
                                         {"*0", "<Ignore>"}}};

// "*8" is handled apart from the other codes because it moves the root to the start instead of
// replacing text in place.
constexpr std::string_view kCurrentFolderCode = "*8";
// A root typed with backslash separators is the same root.
constexpr std::string_view kCurrentFolderRootBackslash = "<Current Folder>\\";

// Replaces the first occurrence of the first code found; false when no code is left.
template <std::size_t N>
bool ReplaceOneCode(const std::array<Code, N>& codes, FormatBoxEdit& edit) {
  // No placeholder contains '*', and each replacement removes one, so the repeated calls always
  // end.
  for (const auto& [code, placeholder] : codes) {
    const std::size_t at = edit.text.find(code);
    if (at == std::string::npos) continue;
    edit.text.replace(at, code.size(), placeholder);
    edit.caret = at + placeholder.size();
    edit.changed = true;
    edit.placeholdersTyped.emplace_back(placeholder);
    return true;
  }
  return false;
}

std::string WithoutCurrentFolderRoot(std::string text) {
  const std::size_t slash = text.find(kCurrentFolderRootText);
  const std::size_t backslash = text.find(kCurrentFolderRootBackslash);
  // Both roots are the same length, so the earlier one found is erased with the slash root's size.
  const std::size_t at = std::min(slash, backslash);
  if (at != std::string::npos) text.erase(at, kCurrentFolderRootText.size());
  return text;
}

FormatBoxEdit WithRootAtStart(std::string rest, std::string_view root) {
  FormatBoxEdit edit;
  edit.text = std::string(root) + rest;
  // The caret lands just past the root, which is 17 for "<Current Folder>/".
  edit.caret = root.size();
  edit.changed = true;
  return edit;
}

bool ReplaceCurrentFolderCode(FormatBoxEdit& edit) {
  const std::size_t at = edit.text.find(kCurrentFolderCode);
  if (at == std::string::npos) return false;
  std::string rest = edit.text;
  rest.erase(at, kCurrentFolderCode.size());
  FormatBoxEdit rooted = WithRootAtStart(WithoutCurrentFolderRoot(std::move(rest)), kCurrentFolderRootText);
  // Only text and caret are taken, so placeholdersTyped from earlier replacements survives.
  edit.text = std::move(rooted.text);
  edit.caret = rooted.caret;
  edit.changed = true;
  return true;
}

}  // namespace

FormatBoxEdit ExpandFilenameShortcuts(std::string_view text, std::size_t caret) {
  FormatBoxEdit edit{std::string(text), caret, false, {}};
  while (ReplaceOneCode(kFilenameCodes, edit)) {
  }
  return edit;
}

FormatBoxEdit ExpandDirShortcuts(std::string_view text, std::size_t caret) {
  FormatBoxEdit edit{std::string(text), caret, false, {}};
  // Because of the short-circuit, "*8" is handled only once no other code is left, and its root
  // caret replaces the earlier caret. "*8*8" ends with a single root, because each pass removes
  // the existing one first.
  while (ReplaceOneCode(kDirCodes, edit) || ReplaceCurrentFolderCode(edit)) {
  }
  return edit;
}

std::string WithoutFirst(std::string text, std::string_view piece) {
  if (piece.empty()) return text;
  const std::size_t at = text.find(piece);
  if (at != std::string::npos) text.erase(at, piece.size());
  return text;
}

FormatBoxEdit WithCurrentFolderRoot(std::string_view format, std::string_view previousRoot) {
  // With previousRoot "/home/u/Music/", the format "/home/u/Music/<Artist>" becomes "<Current
  // Folder>/<Artist>".
  std::string rest = WithoutFirst(WithoutCurrentFolderRoot(std::string(format)), previousRoot);
  return WithRootAtStart(std::move(rest), kCurrentFolderRootText);
}

std::string FolderRootText(std::string_view folder) {
  while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
  return std::string(folder) + "/";
}

FormatBoxEdit WithFolderRoot(std::string_view format, std::string_view rootText) {
  // Any current-folder root is dropped first, so choosing a folder replaces it.
  std::string rest = WithoutFirst(WithoutCurrentFolderRoot(std::string(format)), rootText);
  return WithRootAtStart(std::move(rest), rootText);
}

}  // namespace virelo
