// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folder_search.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace virelo {

namespace {

// Room for a few hundred entries: most folders are read in one call.
constexpr std::size_t kBufferSize = 32 * 1024;

}  // namespace

FolderSearch::FolderSearch(const std::string& folder) {
  prefix_ = folder;
  if (prefix_.empty() || prefix_.back() != '/') prefix_ += '/';
  do {
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) {
    error_ = errno;
    return;
  }
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    error_ = errno;
    close();
    return;
  }
  device_ = st.st_dev;
  inode_ = st.st_ino;
  // Left unset: getdents64 fills what is read, and clearing 32 KiB per folder showed in loads.
  buffer_.reset(new char[kBufferSize]);
}

FolderSearch::~FolderSearch() { close(); }

void FolderSearch::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool FolderSearch::fill() {
  const ssize_t n = ::getdents64(fd_, buffer_.get(), kBufferSize);
  if (n <= 0) {
    if (n < 0) error_ = errno;
    close();
    return false;
  }
  used_ = static_cast<std::size_t>(n);
  at_ = 0;
  return true;
}

bool FolderSearch::next(FolderEntry& entry) {
  if (fd_ < 0) return false;
  if (at_ >= used_ && !fill()) return false;
  dirent64 d {};
  // The records are packed in the buffer; copied out, so that no misaligned one is used.
  std::memcpy(&d, buffer_.get() + at_, offsetof(dirent64, d_name));
  const char* name = buffer_.get() + at_ + offsetof(dirent64, d_name);
  at_ += d.d_reclen;
  entry.name = name;
  entry.fullPath.assign(prefix_).append(entry.name);
  entry.isDots = entry.name == "." || entry.name == "..";
  if (d.d_type == DT_UNKNOWN || d.d_type == DT_LNK) {
    struct stat st {};
    const bool known = ::fstatat(fd_, name, &st, 0) == 0;
    entry.isFolder = known && S_ISDIR(st.st_mode);
    entry.isRegular = known && S_ISREG(st.st_mode);
  } else {
    entry.isFolder = d.d_type == DT_DIR;
    entry.isRegular = d.d_type == DT_REG;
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
