// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/copy_batch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <set>

#include "platform/file_error.h"
#include "platform/file_identity.h"
#include "platform/descriptor_budget.h"
#include "platform/file_system.h"
#include "platform/sync_group.h"

namespace virelo {

namespace {

thread_local CopyBatch* currentBatch = nullptr;

int FlushCopy(int fd) {
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

}  // namespace

CopyBatch::CopyBatch() : outer_(currentBatch) {
  currentBatch = this;
  // A waiting copy holds two descriptors (the copy and its locked original) and its batch
  // item may hold a third; the sync group keeps a quarter of the limit for itself.
  capacity_ = DescriptorBudget(16, kMostWaiting);
}

CopyBatch::~CopyBatch() {
  try {
    Commit();
  } catch (...) {
    // Nothing can be reported any more; every copy not renamed was removed.
  }
  currentBatch = outer_;
}

CopyBatch* CopyBatch::Current() { return currentBatch; }

bool CopyBatch::Holds(int owner) const {
  return std::any_of(waiting_.begin(), waiting_.end(), [owner](const Waiting& w) { return w.owner == owner; });
}

void CopyBatch::Hold(std::unique_ptr<TemporaryCopy> copy, File original, const std::string& target,
                     const std::string& reportedPath) {
  waiting_.push_back(Waiting{std::move(original), std::move(copy), target, reportedPath, owner_});
}

void CopyBatch::Finish(Waiting& waiting, int flushError, File* renamed) {
  // The same failure as the flush of a single copy raises; the copy is then removed.
  if (flushError != 0) throw FileError::fromErrno(flushError, waiting.copy->file().path());
  // Checked last, with the lock held: the copy may only take the place of the very file
  // that was read, unchanged.
  EnsurePathStillNamesFile(waiting.target, waiting.original);
  waiting.copy->moveOver(waiting.target);
  if (renamed != nullptr) {
    *renamed = std::move(waiting.copy->file());
    renamed->renamedOver(waiting.reportedPath);
  }
}

File CopyBatch::TakeRenamed(int owner) {
  for (Renamed& r : renamed_) {
    if (r.owner == owner && r.file.isOpen()) return std::move(r.file);
  }
  return File();
}

std::vector<CopyBatch::Failure> CopyBatch::Commit() {
  renamed_.clear();
  std::vector<Waiting> batch;
  batch.swap(waiting_);
  if (batch.empty()) return {};
  for (Waiting& w : batch) {
    // Starts every copy's write-out (which also gives it its blocks), so that the first
    // flush below commits all of them in one journal transaction, and the later ones only
    // wait for their data.
    ::sync_file_range(w.copy->file().fd(), 0, 0, SYNC_FILE_RANGE_WRITE);
  }
  // Waits until every copy's data is on the disk (the blocks the file system marks as
  // written only then join its next journal transaction), so that the first flush commits
  // them all and the later ones find nothing left to commit.
  for (Waiting& w : batch) {
    ::sync_file_range(w.copy->file().fd(), 0, 0,
                      SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
  }
  std::vector<int> errors;
  for (Waiting& w : batch) errors.push_back(FlushCopy(w.copy->file().fd()));
  // Only now, every copy flushed (or failed), the renames, in order.
  std::vector<Failure> failures;
  std::set<std::string> folders;
  for (std::size_t i = 0; i < batch.size(); ++i) {
    try {
      File renamed;
      Finish(batch[i], errors[i], &renamed);
      renamed_.push_back(Renamed{batch[i].owner, std::move(renamed)});
      folders.insert(FolderPartOf(batch[i].target));
    } catch (...) {
      failures.push_back(Failure{batch[i].owner, std::current_exception()});
    }
    // A copy not renamed is removed before its file's lock is let go.
    batch[i].copy.reset();
    batch[i].original.close();
  }
  // Makes the renames durable: each folder once.
  for (const std::string& folder : folders) SyncFolderEntries(folder);
  return failures;
}

std::vector<CopyBatch::Waiting>::iterator CopyBatch::Find(const std::string& path) {
  struct stat st {};
  if (waiting_.empty() || ::stat(path.c_str(), &st) != 0) return waiting_.end();
  return Find(st);
}

std::vector<CopyBatch::Waiting>::iterator CopyBatch::Find(const struct stat& named) {
  return std::find_if(waiting_.begin(), waiting_.end(), [&named](const Waiting& w) {
    return w.original.identity().device == named.st_dev && w.original.identity().inode == named.st_ino;
  });
}

void CopyBatch::Settle(std::vector<Waiting>::iterator found) {
  Waiting waiting = std::move(*found);
  waiting_.erase(found);
  // The renamed copy is let go at once: whoever settles it opens the file by name next.
  Finish(waiting, FlushCopy(waiting.copy->file().fd()), nullptr);
  SyncFolderEntries(FolderPartOf(waiting.target));
}

void CopyBatch::Settle(const std::string& path) {
  if (const auto found = Find(path); found != waiting_.end()) Settle(found);
}

bool CopyBatch::Settle(const struct stat& named) {
  const auto found = Find(named);
  if (found == waiting_.end()) return false;
  Settle(found);
  return true;
}

File* CopyBatch::WaitingCopyOf(const std::string& path) {
  const auto found = Find(path);
  return found == waiting_.end() ? nullptr : &found->copy->file();
}

void SettleWaitingCopyOf(const std::string& path) {
  CopyBatch* batch = CopyBatch::Current();
  if (batch != nullptr && !batch->Empty()) batch->Settle(path);
}

bool SettleWaitingCopyOf(const struct stat& named) {
  CopyBatch* batch = CopyBatch::Current();
  return batch != nullptr && !batch->Empty() && batch->Settle(named);
}

}  // namespace virelo
