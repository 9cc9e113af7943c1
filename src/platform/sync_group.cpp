// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sync_group.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/file_system.h"

namespace virelo {

namespace {

thread_local SyncGroup* currentGroup = nullptr;

int SyncFileSystem(int fd) {
  while (::syncfs(fd) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

}  // namespace

SyncGroup::SyncGroup() : outer_(currentGroup) { currentGroup = this; }

SyncGroup::~SyncGroup() {
  Flush();
  currentGroup = outer_;
}

SyncGroup* SyncGroup::Current() { return currentGroup; }

void SyncGroup::NoteFile(const File& file) {
  if (fileSystems_.count(file.device()) == 0) {
    // A descriptor of its own on the same file, not a duplicate: a duplicate would share
    // the file's lock (flock) and hold it until the group ends.
    const std::string self = "/proc/self/fd/" + std::to_string(file.fd());
    const int fd = ::open(self.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      // Without a descriptor of its own for the file system, the write is flushed at once.
      ::fsync(file.fd());
      return;
    }
    fileSystems_.emplace(file.device(), fd);
  }
  FlushWhenDue();
}

void SyncGroup::NoteFolder(const std::string& folder) {
  folders_.insert(folder);
  FlushWhenDue();
}

void SyncGroup::NoteFileSystem(int fd, dev_t device) {
  if (fileSystems_.count(device) == 0) {
    fileSystems_.emplace(device, fd);
  } else {
    ::close(fd);
  }
}

void SyncGroup::FlushWhenDue() {
  if (++notes_ >= kFlushEvery) Flush();
}

int SyncGroup::Flush() {
  int firstError = 0;
  for (const std::string& folder : folders_) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0) continue;  // a folder removed since needs no flush
    if (::fstat(fd, &st) != 0) {
      ::fsync(fd);
      ::close(fd);
      continue;
    }
    NoteFileSystem(fd, st.st_dev);
  }
  folders_.clear();
  for (const auto& [device, fd] : fileSystems_) {
    const int err = SyncFileSystem(fd);
    if (firstError == 0) firstError = err;
    ::close(fd);
  }
  fileSystems_.clear();
  notes_ = 0;
  return firstError;
}

std::string FlushFailureMessage(int err) {
  return std::string("The changed files could not be flushed to disk: ") + std::strerror(err);
}

void SyncWrites(File& file) {
  if (SyncGroup* group = SyncGroup::Current()) {
    group->NoteFile(file);
    return;
  }
  file.sync();
}

void SyncFolderEntries(const std::string& folder) {
  if (SyncGroup* group = SyncGroup::Current()) {
    group->NoteFolder(folder);
    return;
  }
  SyncFolder(folder);
}

}  // namespace virelo
