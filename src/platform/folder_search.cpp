// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folder_search.h"

#include <sys/stat.h>

#include <cerrno>

namespace virelo {

FolderSearch::FolderSearch(const std::string& folder) {
  dir_ = ::opendir(folder.c_str());
  if (!dir_) error_ = errno;
  prefix_ = folder;
  if (prefix_.empty() || prefix_.back() != '/') prefix_ += '/';
}

FolderSearch::~FolderSearch() {
  if (dir_) ::closedir(dir_);
}

bool FolderSearch::next(FolderEntry& entry) {
  if (!dir_) return false;
  errno = 0;
  const dirent* d = ::readdir(dir_);
  if (!d) {
    error_ = errno;
    return false;
  }
  entry.name = d->d_name;
  entry.fullPath = prefix_ + entry.name;
  entry.isDots = entry.name == "." || entry.name == "..";
  if (d->d_type == DT_DIR) {
    entry.isFolder = true;
  } else if (d->d_type == DT_UNKNOWN || d->d_type == DT_LNK) {
    struct stat st {};
    entry.isFolder = ::stat(entry.fullPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  } else {
    entry.isFolder = false;
  }
  return true;
}

int ReadFolder(const std::string& folder, std::vector<FolderEntry>& entries) {
  entries.clear();
  FolderSearch search(folder);
  FolderEntry entry;
  while (search.next(entry)) {
    if (!entry.isDots) entries.push_back(entry);
  }
  return search.error();
}

}  // namespace virelo
