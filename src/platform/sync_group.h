// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <map>
#include <set>
#include <string>

#include "platform/file.h"

namespace virelo {

// Makes a batch of writes durable together instead of one file at a time. While a group is
// open on this thread, SyncWrites and SyncFolderEntries only note the file system (and the
// folder) they concern; the group then flushes each noted file system once (syncfs), which
// writes every changed file and folder entry on it. It flushes by itself every
// kFlushEvery notes, when Flush() is called, and when it goes away.
//
// What may be deferred: an in-place write of a tag that fits (a crash before the flush
// leaves that file's old tag or the new one, never a change of its audio) and the folder
// entry of a rename (a crash before the flush leaves the intact original). A temporary
// copy is still flushed by itself before it is renamed over a file.
// Without an open group every write is flushed at once, as before.
class SyncGroup {
 public:
  static constexpr int kFlushEvery = 500;

  SyncGroup();
  // Flushes what is left; a failure then can no longer be reported.
  ~SyncGroup();
  SyncGroup(const SyncGroup&) = delete;
  SyncGroup& operator=(const SyncGroup&) = delete;

  // Flushes everything noted so far. Returns 0, or the errno of the first failure (the
  // rest is flushed all the same).
  int Flush();

  // The innermost open group of this thread, or null.
  static SyncGroup* Current();

  void NoteFile(const File& file);
  void NoteFolder(const std::string& folder);

 private:
  void NoteFileSystem(int fd, dev_t device);
  void FlushWhenDue();

  SyncGroup* outer_;
  std::map<dev_t, int> fileSystems_;  // one open descriptor on each noted file system
  std::set<std::string> folders_;     // opened at the flush, to find their file systems
  int notes_ = 0;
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
