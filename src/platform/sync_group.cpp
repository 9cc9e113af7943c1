#include "platform/sync_group.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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

SyncGroup::SyncGroup() : outer_(currentGroup) { currentGroup = this; }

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
    NoteError(FlushData(file.fd()));
  } else {
    Submit(Job{fd, {}});
  }
  FlushWhenDue();
}

void SyncGroup::NoteFolder(const std::string& folder) {
  // Flushed by the threads as soon as they get to it; a folder still waiting in the queue
  // covers this rename too (its flush starts after it).
  bool queued = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queued = !folders_.insert(folder).second;
  }
  if (!queued) Submit(Job{-1, folder});
  FlushWhenDue();
}

void SyncGroup::FlushWhenDue() {
  // The threads flush as the batch goes on; the batch waits only when they fall behind by
  // kFlushEvery flushes (each holds a descriptor), so that no more than that is at stake.
  std::unique_lock<std::mutex> lock(mutex_);
  if (++notes_ < kFlushEvery) return;
  notes_ = 0;
  if (threads_.empty()) {
    lock.unlock();
    Flush();
    return;
  }
  idle_.wait(lock, [this] { return jobs_.empty() && running_ == 0; });
}

void SyncGroup::Submit(Job job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(std::move(job));
    if (threads_.size() < static_cast<std::size_t>(kFlushThreads) &&
        jobs_.size() + static_cast<std::size_t>(running_) > threads_.size()) {
      try {
        threads_.emplace_back([this] { RunJobs(); });
      } catch (const std::system_error&) {
        // No further thread: the ones running (or the flush below) take the job.
      }
    }
  }
  wake_.notify_one();
}

void SyncGroup::RunJobs() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    if (job.fd < 0) folders_.erase(job.folder);
    ++running_;
    lock.unlock();
    int err = 0;
    if (job.fd >= 0) {
      err = FlushData(job.fd);
      ::close(job.fd);
    } else {
      err = FlushFolder(job.folder);
    }
    lock.lock();
    if (firstError_ == 0) firstError_ = err;
    --running_;
    if (jobs_.empty() && running_ == 0) idle_.notify_all();
  }
}

void SyncGroup::NoteError(int err) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (firstError_ == 0) firstError_ = err;
}

int SyncGroup::Flush() {
  std::unique_lock<std::mutex> lock(mutex_);
  notes_ = 0;
  if (threads_.empty()) {
    // No thread could be started: this one flushes the queue itself.
    while (!jobs_.empty()) {
      Job job = std::move(jobs_.front());
      jobs_.pop_front();
      if (job.fd < 0) folders_.erase(job.folder);
      const int err = job.fd >= 0 ? FlushData(job.fd) : FlushFolder(job.folder);
      if (job.fd >= 0) ::close(job.fd);
      if (firstError_ == 0) firstError_ = err;
    }
  }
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
