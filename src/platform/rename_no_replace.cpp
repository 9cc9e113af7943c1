// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/rename_no_replace.h"

#include <dirent.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_system.h"

namespace virelo {

namespace {

bool IsSameFile(const std::string& a, const std::string& b) {
  FileStatus first, second;
  if (GetFileStatus(a, first) != 0 || GetFileStatus(b, second) != 0) return false;
  return first.device == second.device && first.inode == second.inode;
}

// True when the folder lists an entry of exactly this name (byte for byte).
bool FolderListsName(const std::string& folder, const std::string& name) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return false;
  bool found = false;
  while (const dirent* entry = ::readdir(dir)) {
    if (name == entry->d_name) {
      found = true;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

// True when the taken name `to` may lead to the file `from` itself: the same inode, or,
// where a file system ignoring case numbers its files anew at each look-up (FAT through
// FUSE), a name that the folder does not list as such and that the file system therefore
// found by another spelling. Only a move through a temporary name can tell for sure.
bool MayLeadToTheSameFile(const std::string& from, const std::string& to) {
  if (IsSameFile(from, to)) return true;
  return FolderPartOf(from) == FolderPartOf(to) && FolderListsName(FolderPartOf(from), FileNameOf(from)) &&
         !FolderListsName(FolderPartOf(to), FileNameOf(to));
}

// Moves the file to a free temporary name beside it; returns that name, or "" with
// `error` set.
std::string MoveAside(const std::string& from, int& error) {
  const std::string stem = FolderPartOf(from) + ".rename-" + std::to_string(::getpid()) + "-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string aside = stem + std::to_string(attempt);
    error = MoveFileNoReplace(from, aside);
    if (error == 0) return aside;
    if (error != EEXIST) return {};
  }
  return {};
}

}  // namespace

int RenameNoReplace(const std::string& from, const std::string& to) {
  if (from == to) return 0;
  const int error = MoveFileNoReplace(from, to);
  if (error != EEXIST || !MayLeadToTheSameFile(from, to)) return error;

  // Either the new name is the old one in other letters on a case-ignoring file system,
  // or it is a second hard link to the file. Going through a temporary name tells them
  // apart: only in the first case is the new name free once the old one is gone.
  int asideError = 0;
  const std::string aside = MoveAside(from, asideError);
  if (aside.empty()) return asideError;
  if (const int finalError = MoveFileNoReplace(aside, to); finalError != 0) {
    MoveFileNoReplace(aside, from);
    return finalError;
  }
  return 0;
}

}  // namespace virelo
