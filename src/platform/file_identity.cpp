// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_identity.h"

#include <sys/stat.h>

#include "platform/file.h"
#include "platform/file_refused.h"

namespace virelo {

// All five fields must match; the nanoseconds are compared too, so two changes within one second
// still differ.
bool SameFileState(const FileIdentity& a, const FileIdentity& b) {
  return a.device == b.device && a.inode == b.inode && a.size == b.size && a.changed.tv_sec == b.changed.tv_sec &&
         a.changed.tv_nsec == b.changed.tv_nsec;
}

bool PathStillNamesFile(const std::string& path, const File& file) {
  // The open file first: when the path is checked second, a rename over it between the two
  // calls is still seen.
  struct stat open {};
  struct stat named {};
  // A closed file, or a descriptor fstat cannot read, counts as no longer named.
  if (!file.isOpen() || ::fstat(file.fd(), &open) != 0) return false;
  if (::stat(path.c_str(), &named) != 0) return false;
  // The state is read from the descriptor, not the path, and compared with the one this object
  // took last.
  const FileIdentity now{open.st_dev, open.st_ino, open.st_size, open.st_ctim};
  return named.st_dev == open.st_dev && named.st_ino == open.st_ino && SameFileState(now, file.identity());
}

void EnsurePathStillNamesFile(const std::string& path, const File& file) {
  if (!PathStillNamesFile(path, file)) throw FileRefused(kFileChangedMessage);
}

// Compares only device and inode with the recorded identity, with no fstat and no size or change
// time, so the write just made through `file` does not count as a change.
void EnsurePathStillLeadsTo(const std::string& path, const File& file) {
  struct stat named {};
  const bool same = file.isOpen() && ::stat(path.c_str(), &named) == 0 && named.st_dev == file.identity().device &&
                    named.st_ino == file.identity().inode;
  if (!same) throw FileRefused(kFileChangedMessage);
}

}  // namespace virelo
