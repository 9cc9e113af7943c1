// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

namespace virelo {

// One entry of a folder, as the search reports it.
struct FolderEntry {
  std::string fullPath;  // folder + "/" + name
  std::string name;
  bool isFolder = false;   // a link to a folder counts as a folder
  bool isRegular = false;  // a regular file (or a link to one) when the folder was read
  bool isDots = false;     // "." or ".."
};

// Walks the entries of one folder in the order the file system gives them. The folder's
// own type and identity come from the open descriptor, and an entry's type from the
// folder's record of it, so a search costs no look-up by path beyond the open (an entry
// whose type the file system does not record, or a link, is looked at by name).
class FolderSearch {
 public:
  // Opens the folder; a folder that cannot be read yields no entries (error() tells why).
  explicit FolderSearch(const std::string& folder);
  ~FolderSearch();
  FolderSearch(const FolderSearch&) = delete;
  FolderSearch& operator=(const FolderSearch&) = delete;

  // True while the folder is open: from a successful open until its last entry was read.
  bool isOpen() const { return fd_ >= 0; }
  int error() const { return error_; }
  // The file system and inode of the open folder (0 when it is not open).
  dev_t device() const { return device_; }
  ino_t inode() const { return inode_; }
  // Fills the next entry; false at the end.
  bool next(FolderEntry& entry);
  // Closes the folder; next() then reports the end.
  void close();

 private:
  // Reads the next batch of entries into the buffer; false at the end or on an error.
  bool fill();

  int fd_ = -1;
  std::string prefix_;
  int error_ = 0;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;  // bytes the last read gave
  std::size_t at_ = 0;    // the next entry's offset in the buffer
};

// Reads the entries of one folder ("." and ".." left out) into `entries` and closes the
// folder before it returns, so that a walk down a tree holds no descriptor while it is
// in a subfolder. Returns 0, or the errno that stopped the reading: the folder could not
// be opened (nothing read) or an entry could not be read (`entries` holds those before it).
int ReadFolder(const std::string& folder, std::vector<FolderEntry>& entries);

}  // namespace virelo
