// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/parsed_dir_format.h"
#include "model/reporter.h"

namespace virelo {

// Parses a directory format such as "<Current Folder>/<Artist>/<Album>/" or
// "/home/u/Music/<Artist>/": a root, then one level per "/"-separated part, each level in
// the filename-format language or a plain folder name. A "\" is read as "/", so formats
// typed with backslashes or written on Windows read the same.
class DirFormatParser {
 public:
  DirFormatParser(std::string format, Reporter& reporter);

  // True when valid; fills parsed and rewrites formatText into its normal form (root,
  // then the levels, one trailing "/"). Shows the messages of a failure.
  //
  // The root is "<Current Folder>/" unless the text begins with "/": then it is the
  // absolute folder before the first placeholder. No other text makes a root: empty and
  // "." levels (from "//", "/./", "\\" or a removed "<Current Folder>" marker) are
  // dropped, and a ".." anywhere, which would leave the root, fails the parse.
  bool Parse();
  // True when the text may stand before the first placeholder: "/" and "\" separate
  // levels; the other characters of /:*?<>|" are refused with a message.
  bool CheckFolderText(std::string_view text);

  std::string formatText;
  ParsedDirFormat parsed;

 private:
  bool AppendLevel(const std::string& levelText);
  // False, with a message, when a piece is "..".
  bool HasOnlyDescendingPieces(std::string_view path);
  bool HasOnlyDescendingPieces(const std::vector<std::string>& pieces);
  // Leaves no levels behind and returns false.
  bool Fail();

  Reporter& reporter_;
};

}  // namespace virelo
