// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/folder_search.h"

namespace virelo {

// One folder of a load as its counting pass listed it: the reading pass works from this
// list instead of reading the folder a second time.
struct ListedFolder {
  // The index of a subfolder entry that was not listed (it was entered before: a link
  // back up the tree).
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  // One entry the load cares about: an MP3 file, or a subfolder when the load recurses.
  struct Entry {
    FolderEntry found;
    std::size_t subfolder = kNone;  // a subfolder's own listing, an index into the load's list
  };

  std::string path;  // as searched
  int error = 0;     // the errno that stopped the listing, or 0
  // Copies of Virelo's (recovery or temporary copies) lie among the folder's entries, so
  // that interrupted rewrites may have to be finished before its files are read.
  bool holdsCopies = false;
  std::vector<Entry> entries;  // in the order the file system gave them
};

}  // namespace virelo
