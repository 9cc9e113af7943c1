// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/stale_copies.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <mutex>
#include <optional>
#include <set>

#include "platform/copy_mark.h"

namespace virelo {

namespace {

bool IsSameEntry(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// True when the file the open folder names `name` exists.
bool Exists(int folderFd, const std::string& name) {
  struct stat st {};
  return ::fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// Removes the copy `name` in the open folder when it is an old regular file that carries
// Virelo's mark, whose original still exists and that nobody holds locked. The lock is
// taken on the copy itself and the name checked again before it is removed, so a copy
// that a running process still writes (and holds locked) is never taken, nor a file that
// replaced the copy's name meanwhile. A copy whose original is gone stays: it may be the
// last of that file, and the folder's load reports it.
void RemoveIfStale(int folderFd, const char* name, std::time_t now) {
  const int fd = ::openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat opened {}, named {};
  const bool oldFile = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
                       now - opened.st_mtim.tv_sec >= kStaleCopyAgeSeconds;
  const std::optional<CopyMark> mark = oldFile ? ReadCopyMark(fd) : std::nullopt;
  const bool stale = mark && Exists(folderFd, mark->originalName) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                     ::fstatat(folderFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && IsSameEntry(opened, named);
  if (stale) ::unlinkat(folderFd, name, 0);
  ::close(fd);
}

// Takes the folder once; true when it was not taken before.
bool FirstVisitOf(const std::string& folder) {
  static std::mutex mutex;
  static std::set<std::string> visited;
  const std::lock_guard<std::mutex> lock(mutex);
  return visited.insert(folder).second;
}

}  // namespace

CopyRecovery TidyFolderOnce(const std::string& folder) {
  if (!FirstVisitOf(folder)) return {};
  // One listing of the folder for both: a copy whose original is gone is reported by the
  // recovery, one whose original exists may be removed.
  const std::time_t now = std::time(nullptr);
  return RecoverInterruptedRewrites(folder, [now](int folderFd, const char* name) { RemoveIfStale(folderFd, name, now); });
}

}  // namespace virelo
