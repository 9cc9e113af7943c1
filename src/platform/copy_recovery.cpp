// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/copy_recovery.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "platform/copy_mark.h"
#include "platform/file.h"
#include "platform/file_error.h"
#include "platform/file_system.h"
#include "platform/in_place_rewrite.h"
#include "platform/temporary_copy.h"

namespace virelo {

namespace {

std::string InFolder(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool IsSameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A descriptor that closes itself.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// One copy of Virelo's in an open folder: opened, marked, and locked against every other
// run of Virelo (a copy held locked is being written right now and is skipped).
struct OpenCopy {
  std::string name;
  Descriptor descriptor;
  struct stat status {};
  CopyMark mark;
};

bool OpenMarkedCopy(int folderFd, const char* name, OpenCopy& copy) {
  copy.name = name;
  copy.descriptor.fd = ::openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  const int fd = copy.descriptor.fd;
  if (fd < 0 || ::fstat(fd, &copy.status) != 0 || !S_ISREG(copy.status.st_mode)) return false;
  const std::optional<CopyMark> mark = ReadCopyMark(fd);
  if (!mark) return false;  // a user's file that merely looks like a copy
  copy.mark = *mark;
  // A file system without flock cannot say; a running rewrite would then write the same
  // bytes as the recovery does.
  return ::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

// The entry of the open folder named `name`, without following a link; false when none.
bool EntryStatus(int folderFd, const std::string& name, struct stat& st) {
  return ::fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// Whether this process may remove the copy from the folder: a copy that stayed after its
// content was written over the file would restore that content again over later edits.
bool MayRemove(int folderFd, const struct stat& copy) {
  struct stat folder {};
  if (::fstat(folderFd, &folder) != 0 || ::faccessat(folderFd, ".", W_OK | X_OK, AT_EACCESS) != 0) return false;
  const uid_t user = ::geteuid();
  return (folder.st_mode & S_ISVTX) == 0 || user == 0 || user == copy.st_uid || user == folder.st_uid;
}

class FolderRecovery {
 public:
  FolderRecovery(const std::string& folder, int folderFd, CopyRecovery& result)
      : folder_(folder), folderFd_(folderFd), result_(result) {}

  void recover(const char* name) {
    OpenCopy copy;
    if (!OpenMarkedCopy(folderFd_, name, copy)) return;
    const std::string& original = copy.mark.originalName;
    if (copy.mark.kind != CopyKind::recovery || copy.mark.size != copy.status.st_size) {
      return keep(copy, "not known to be the complete new content of " + original + ", kept");
    }
    struct stat target {};
    if (!EntryStatus(folderFd_, original, target)) {
      return keep(copy, "the complete new content of " + original + ", which no longer exists; kept");
    }
    if (target.st_dev != copy.mark.device || target.st_ino != copy.mark.inode) {
      return keep(copy, "new content of " + original + ", which was replaced by another file since; kept");
    }
    if (!MayRemove(folderFd_, copy.status)) {
      return keep(copy, "the complete new content of " + original +
                            "; not restored, as this user could not remove the copy afterwards; kept");
    }
    try {
      restore(copy, target);
    } catch (const FileError& e) {
      return keep(copy, "the complete new content of " + original + ", which could not be restored from it (" +
                            e.what() + "); kept");
    }
    result_.recovered.push_back({InFolder(folder_, original), InFolder(folder_, copy.name)});
  }

  // A temporary copy is never used; one whose original is gone is shown to the user
  // instead of being removed, as it may hold the last of that file.
  void reportIfOrphaned(const char* name) {
    OpenCopy copy;
    if (!OpenMarkedCopy(folderFd_, name, copy)) return;
    struct stat original {};
    if (EntryStatus(folderFd_, copy.mark.originalName, original)) return;
    keep(copy, "a copy of " + copy.mark.originalName + " that an interrupted write left; " +
                   copy.mark.originalName + " no longer exists; kept");
  }

 private:
  void keep(const OpenCopy& copy, const std::string& reason) {
    result_.kept.push_back({InFolder(folder_, copy.name), reason});
  }

  // Writes the copy over the file it was made for, then removes the copy, each step
  // synced: killed again at any point, the copy is still there for the next load.
  void restore(const OpenCopy& copy, const struct stat& expected) {
    const std::string originalPath = InFolder(folder_, copy.mark.originalName);
    // Locked as every edit locks a file, so that no other Virelo reads or writes it while
    // it is being restored.
    File target = File::openLocked(originalPath, File::Mode::readWrite);
    File source(InFolder(folder_, copy.name), File::Mode::read);
    struct stat opened {}, sourceOpened {};
    const bool same = ::fstat(target.fd(), &opened) == 0 && IsSameFile(opened, expected) &&
                      ::fstat(source.fd(), &sourceOpened) == 0 && IsSameFile(sourceOpened, copy.status);
    if (!same) {
      throw FileError(FileCause::sharingViolation, 0, originalPath, "it changed while it was being restored");
    }
    OverwriteFromCompleteCopy(target, source, originalPath);
    struct stat named {};
    if (EntryStatus(folderFd_, copy.name, named) && IsSameFile(named, copy.status)) {
      ::unlinkat(folderFd_, copy.name.c_str(), 0);
    }
    ::fsync(folderFd_);
  }

  const std::string& folder_;
  int folderFd_;
  CopyRecovery& result_;
};

}  // namespace

bool CopyRecovery::wasRecovered(const std::string& path) const {
  return std::any_of(recovered.begin(), recovered.end(), [&](const RecoveredFile& f) { return f.path == path; });
}

void CopyRecovery::add(CopyRecovery&& other) {
  for (RecoveredFile& f : other.recovered) recovered.push_back(std::move(f));
  for (KeptCopy& k : other.kept) kept.push_back(std::move(k));
}

std::vector<std::string> CopyRecovery::describe() const {
  std::vector<std::string> lines;
  for (const RecoveredFile& f : recovered) {
    lines.push_back(f.path + ": restored from " + f.copyPath +
                    ", the complete new content that an interrupted write had left beside it");
  }
  for (const KeptCopy& k : kept) lines.push_back(k.path + ": " + k.reason);
  return lines;
}

CopyRecovery RecoverInterruptedRewrites(const std::string& folder) { return RecoverInterruptedRewrites(folder, {}); }

CopyRecovery RecoverInterruptedRewrites(const std::string& folder, const TemporaryCopyVisitor& alsoVisit) {
  CopyRecovery result;
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return result;
  FolderRecovery recovery(folder, ::dirfd(dir), result);
  std::string original;
  while (const dirent* entry = ::readdir(dir)) {
    if (IsRecoveryCopyName(entry->d_name)) {
      recovery.recover(entry->d_name);
    } else if (IsTemporaryCopyName(entry->d_name, original)) {
      recovery.reportIfOrphaned(entry->d_name);
      if (alsoVisit) alsoVisit(::dirfd(dir), entry->d_name);
    }
  }
  ::closedir(dir);
  return result;
}

}  // namespace virelo
