// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/file.h"

namespace virelo {

// Makes a batch of writes durable together instead of one file at a time, flushing only
// the files and folders the batch changed, never the whole file system (whose other dirty
// pages belong to other programs). While a group is open on this thread, SyncWrites keeps a
// descriptor of the written file and SyncFolderEntries notes the folder; the group's flush
// hands them to a few threads that flush them side by side (fdatasync for a file, fsync for
// a folder), so that the file system writes them out together. It flushes by itself every
// kFlushEvery notes, when Flush() is called, and when it goes away.
//
// What may be deferred: an in-place write of a tag that fits (a crash before the flush
// leaves that file's old tag or the new one, never a change of its audio) and the folder
// entry of a rename (a crash before the flush leaves the intact original). A temporary
// copy is always flushed before it is renamed over a file: by itself, or with the other
// copies of an open CopyBatch.
// Without an open group every write is flushed at once.
class SyncGroup {
 public:
  static constexpr int kFlushEvery = 500;
  static constexpr int kFlushThreads = 8;

  SyncGroup();
  // Flushes what is left; a failure then can no longer be reported.
  ~SyncGroup();
  SyncGroup(const SyncGroup&) = delete;
  SyncGroup& operator=(const SyncGroup&) = delete;

  // Flushes everything noted so far and waits for it. Returns 0, or the errno of the first
  // failure (the rest is flushed all the same).
  int Flush();

  // The innermost open group of this thread, or null.
  static SyncGroup* Current();

  void NoteFile(const File& file);
  void NoteFolder(const std::string& folder);

 private:
  // One flush: a file's own descriptor (closed after it), or a folder opened for it.
  struct Job {
    int fd = -1;
    std::string folder;
  };

  void RunJobs();
  static int RunJob(const Job& job);
  void FlushWhenDue();

  SyncGroup* outer_;
  // Noted since the last flush; only the group's own thread touches them.
  std::vector<int> files_;
  std::set<std::string> folders_;
  int notes_ = 0;
  std::size_t maxKept_ = kFlushEvery;  // a quarter of the descriptors the process may open

  std::mutex mutex_;  // guards everything below
  std::condition_variable wake_;  // a job was queued, or the group ends
  std::condition_variable idle_;  // the last queued job is done
  std::deque<Job> jobs_;
  int running_ = 0;
  int firstError_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;  // started by the first flush with work
};

// The message for a group flush that failed with `err`: the files were written, but the disk
// did not confirm that it holds them.
std::string FlushFailureMessage(int err);

// Makes what was written into `file` durable: now (fsync), or with the open group.
// Raises FileError when the immediate flush fails.
void SyncWrites(File& file);
// Makes the creations, renames and removals in `folder` durable: now, or with the open group.
void SyncFolderEntries(const std::string& folder);

}  // namespace virelo
