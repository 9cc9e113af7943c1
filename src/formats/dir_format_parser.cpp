// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/dir_format_parser.h"

#include <algorithm>
#include <utility>

#include "formats/format_messages.h"
#include "formats/filename_format_parser.h"
#include "formats/name_text.h"
#include "formats/placeholder_table.h"

namespace virelo {

namespace {

void RemoveEvery(std::string& text, std::string_view what) {
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at))
    text.erase(at, what.size());
}

bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

// The "/"-separated pieces of a path, without the empty ones and without ".": both name
// the folder they stand in, so they add no level.
std::vector<std::string> LevelTexts(std::string_view path) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (auto slash = path.find('/'); start < path.size(); slash = path.find('/', start)) {
    if (slash == std::string_view::npos) slash = path.size();
    const std::string_view piece = path.substr(start, slash - start);
    if (!piece.empty() && piece != ".") pieces.emplace_back(piece);
    start = slash + 1;
  }
  return pieces;
}

// An absolute root as "/" and its folder pieces, each followed by one "/".
std::string NormalRoot(std::string_view typedRoot) {
  std::string root = "/";
  for (const std::string& piece : LevelTexts(typedRoot)) root += piece + "/";
  return root;
}

}  // namespace

DirFormatParser::DirFormatParser(std::string format, Reporter& reporter)
    : formatText(std::move(format)), reporter_(reporter) {}

bool DirFormatParser::CheckFolderText(std::string_view text) {
  // "/" (and "\", read as "/") separate the levels; there is no drive colon on Linux.
  static constexpr std::string_view kForbidden = ":*?<>|\"";
  if (text.find_first_of(kForbidden) == std::string_view::npos) return true;
  reporter_.message(std::string(kForbiddenInFolderMessage));
  return false;
}

bool DirFormatParser::Parse() {
  std::string format = formatText;
  std::replace(format.begin(), format.end(), '\\', '/');
  // Only a format the user began with "/" has an absolute root; a "/" that is left in
  // front once the "<Current Folder>/" markers are removed is an empty level, not a root,
  // and so are slashes typed in front of the marker ("\<Current Folder>\<Artist>").
  const bool typedAbsolute =
      StartsWith(format, "/") && !StartsWith(WithoutLeading(format, '/'), kCurrentFolderMarker);

  std::string typedRoot;
  if (!format.empty()) {
    format = WithOneTrailing(format, '/');
    RemoveEvery(format, kCurrentFolderRoot);
    const std::string literalStart = format.substr(0, format.find('<'));
    if (!CheckFolderText(literalStart)) return Fail();
    // An absolute root reaches up to the last "/" before the first placeholder; anything
    // else is a literal level below the file's own folder.
    if (typedAbsolute) typedRoot = literalStart.substr(0, literalStart.rfind('/') + 1);
  }
  std::string root = std::string(kCurrentFolderRoot);
  if (!typedRoot.empty()) {
    if (!HasOnlyDescendingPieces(typedRoot)) return Fail();
    root = NormalRoot(typedRoot);
  }

  // The root is only ever at the front: "<Current Folder>/" was removed everywhere above,
  // and an absolute root is a prefix of the literal start.
  format.erase(0, typedRoot.size());
  format = WithOneTrailing(root + WithoutLeading(format, '/'), '/');
  formatText = format;

  parsed.levels.clear();
  parsed.root = root;
  const std::vector<std::string> levels = LevelTexts(format.substr(root.size()));
  if (!HasOnlyDescendingPieces(levels)) return Fail();
  for (const std::string& levelText : levels)
    if (!AppendLevel(levelText)) return Fail();
  return true;
}

bool DirFormatParser::HasOnlyDescendingPieces(std::string_view path) {
  return HasOnlyDescendingPieces(LevelTexts(path));
}

bool DirFormatParser::HasOnlyDescendingPieces(const std::vector<std::string>& pieces) {
  if (std::find(pieces.begin(), pieces.end(), "..") == pieces.end()) return true;
  reporter_.message(std::string(kParentFolderInFormatMessage));
  return false;
}

bool DirFormatParser::Fail() {
  parsed.levels.clear();
  return false;
}

bool DirFormatParser::AppendLevel(const std::string& levelText) {
  ParsedFormat level;
  if (levelText.find_first_of("<>") == std::string::npos) {
    level.folderName = levelText;
  } else {
    FilenameFormatParser parse(levelText, reporter_);
    if (!parse.Parse()) return false;
    level = parse.parsed;
  }
  parsed.levels.push_back(std::move(level));
  return true;
}

}  // namespace virelo
