// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <dirent.h>

#include <string>
#include <vector>

namespace virelo {

// One entry of a folder, as the search reports it.
struct FolderEntry {
  std::string fullPath;  // folder + "/" + name
  std::string name;
  bool isFolder = false;  // a link to a folder counts as a folder
  bool isDots = false;    // "." or ".."
};

// Walks the entries of one folder in the order the file system gives them.
class FolderSearch {
 public:
  // Opens the folder; a folder that cannot be read yields no entries (error() tells why).
  explicit FolderSearch(const std::string& folder);
  ~FolderSearch();
  FolderSearch(const FolderSearch&) = delete;
  FolderSearch& operator=(const FolderSearch&) = delete;

  bool isOpen() const { return dir_ != nullptr; }
  int error() const { return error_; }
  // Fills the next entry; false at the end.
  bool next(FolderEntry& entry);

 private:
  DIR* dir_ = nullptr;
  std::string prefix_;
  int error_ = 0;
};

// Reads the entries of one folder ("." and ".." left out) into `entries` and closes the
// folder before it returns, so that a walk down a tree holds no descriptor while it is
// in a subfolder. Returns 0, or the errno that stopped the reading: the folder could not
// be opened (nothing read) or an entry could not be read (`entries` holds those before it).
int ReadFolder(const std::string& folder, std::vector<FolderEntry>& entries);

}  // namespace virelo
