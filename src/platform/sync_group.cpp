// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sync_group.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <cstring>

#include "platform/descriptor_budget.h"
#include "platform/file_system.h"

namespace virelo {

namespace {

thread_local SyncGroup* currentGroup = nullptr;

// fdatasync: the bytes of a tag and whatever the file needs to find them again (its size,
// its blocks), without the times that change with every write.
int FlushData(int fd) {
  while (::fdatasync(fd) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

int FlushFolder(const std::string& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 0;  // a folder removed since needs no flush
  int err = 0;
  while (::fsync(fd) != 0) {
    if (errno == EINTR) continue;
    // Only a failure of the disk counts: some file systems cannot flush a folder by itself
    // (EINVAL), and their renames are then as durable as they get.
    if (errno == EIO || errno == ENOSPC || errno == EDQUOT) err = errno;
    break;
  }
  ::close(fd);
  return err;
}

}  // namespace

SyncGroup::SyncGroup() : outer_(currentGroup) {
  currentGroup = this;
  maxKept_ = DescriptorBudget(4, kFlushEvery);
}

SyncGroup::~SyncGroup() {
  Flush();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
  currentGroup = outer_;
}

SyncGroup* SyncGroup::Current() { return currentGroup; }

void SyncGroup::NoteFile(const File& file) {
  // A duplicate of the file's descriptor, so that the flush may outlast the File. It shares
  // the file's lock (flock); File::close releases that lock by name, so the duplicate keeps
  // only the file open, and neither another Virelo nor a later edit here waits for it.
  const int fd = ::fcntl(file.fd(), F_DUPFD_CLOEXEC, 0);
  if (fd < 0) {
    // Without a descriptor to keep (too many open), the write is flushed at once.
    const int err = FlushData(file.fd());
    std::lock_guard<std::mutex> lock(mutex_);
    if (firstError_ == 0) firstError_ = err;
  } else {
    files_.push_back(fd);
  }
  // The descriptors kept must leave the batch enough of its own.
  if (files_.size() >= maxKept_) {
    Flush();
    return;
  }
  FlushWhenDue();
}

void SyncGroup::NoteFolder(const std::string& folder) {
  folders_.insert(folder);
  FlushWhenDue();
}

void SyncGroup::FlushWhenDue() {
  if (++notes_ >= kFlushEvery) Flush();
}

void SyncGroup::RunJobs() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    ++running_;
    lock.unlock();
    const int err = RunJob(job);
    lock.lock();
    if (firstError_ == 0) firstError_ = err;
    --running_;
    if (jobs_.empty() && running_ == 0) idle_.notify_all();
  }
}

int SyncGroup::RunJob(const Job& job) {
  if (job.fd < 0) return FlushFolder(job.folder);
  const int err = FlushData(job.fd);
  ::close(job.fd);
  return err;
}

int SyncGroup::Flush() {
  notes_ = 0;
  // Every file's write-out is started at once, before any flush waits: the disk then takes
  // them together (also behind another program's large writes) instead of a few at a time.
  for (const int fd : files_) ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
  std::unique_lock<std::mutex> lock(mutex_);
  for (const int fd : files_) jobs_.push_back(Job{fd, {}});
  for (const std::string& folder : folders_) jobs_.push_back(Job{-1, folder});
  files_.clear();
  folders_.clear();
  // Flushed side by side, so that the file system writes them out together.
  const std::size_t wanted = std::min<std::size_t>(kFlushThreads, jobs_.size());
  while (threads_.size() < wanted) {
    try {
      threads_.emplace_back([this] { RunJobs(); });
    } catch (const std::system_error&) {
      break;  // no further thread: the ones there (or this one) take the jobs
    }
  }
  if (threads_.empty()) {
    while (!jobs_.empty()) {
      const int err = RunJob(jobs_.front());
      jobs_.pop_front();
      if (firstError_ == 0) firstError_ = err;
    }
  }
  wake_.notify_all();
  idle_.wait(lock, [this] { return jobs_.empty() && running_ == 0; });
  const int err = firstError_;
  firstError_ = 0;
  return err;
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
