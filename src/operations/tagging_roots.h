// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace virelo {

// The folder below which the levels of a directory format with the root "<Current Folder>/"
// start, for each file tagged from its folder names.
//
// The window loads one folder, and every file's levels start below it: that is the
// default. Files loaded from several paths at once (the command line) each take the
// deepest of the loaded folders that holds them, and a file loaded by itself its own
// folder, so that files given one by one (from a list) never borrow the folder of
// another; a fixed root, when given, holds for every file.
class TaggingRoots {
 public:
  // Every file's levels start below the loaded folder.
  TaggingRoots() = default;
  // From the folders among the loaded paths (files given by themselves are not named).
  static TaggingRoots FromLoadedFolders(std::vector<std::string> folders);
  // One folder for every file.
  static TaggingRoots Fixed(std::string folder);

  // The root for the file at `path`, as the folder was given (a trailing "/" may stand;
  // "" when a file given by itself names no folder, which leaves it no levels);
  // `loadedFolder` is the workspace's current folder.
  std::string RootOf(const std::string& path, const std::string& loadedFolder) const;

 private:
  enum class Kind { loadedFolder, loadedPaths, fixed };
  Kind kind_ = Kind::loadedFolder;
  std::vector<std::string> folders_;
};

}  // namespace virelo
