// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/tagging_roots.h"

#include <utility>

#include "formats/name_text.h"
#include "platform/file_system.h"

namespace virelo {

namespace {

// True when `path` lies below the folder `folderText` (a trailing "/" may stand; "/" is the
// file system's root) at a folder boundary: "/music/a" never holds "/music/ab/x.mp3".
bool Holds(const std::string& folderText, const std::string& path) {
  const std::string folder = WithoutTrailing(folderText, '/');
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

}  // namespace

TaggingRoots TaggingRoots::FromLoadedFolders(std::vector<std::string> folders) {
  TaggingRoots roots;
  roots.kind_ = Kind::loadedPaths;
  roots.folders_ = std::move(folders);
  return roots;
}

TaggingRoots TaggingRoots::Fixed(std::string folder) {
  TaggingRoots roots;
  roots.kind_ = Kind::fixed;
  roots.folders_.push_back(std::move(folder));
  return roots;
}

std::string TaggingRoots::RootOf(const std::string& path, const std::string& loadedFolder) const {
  switch (kind_) {
    case Kind::loadedFolder: return loadedFolder;
    case Kind::fixed: return folders_.front();
    case Kind::loadedPaths: break;
  }
  const std::string* deepest = nullptr;
  for (const std::string& folder : folders_) {
    if (!Holds(folder, path)) continue;
    if (!deepest || WithoutTrailing(folder, '/').size() > WithoutTrailing(*deepest, '/').size()) deepest = &folder;
  }
  return deepest ? *deepest : FolderPartOf(path);
}

}  // namespace virelo
