// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/temporary_copy.h"

namespace virelo {

// Lets the rewrites of a batch through complete copies share their flushes. Flushing a new
// copy makes the file system commit its journal, and such a commit also waits for every
// dirty page another program has written meanwhile; one commit per copied file is what
// makes a batch slow while another program writes a large file. While a batch is open on
// this thread, ReplaceFileContents hands it each written copy, still unflushed, together
// with the original, open and locked. Commit() then starts the write-out of all copies at
// once and flushes them (the first flush commits them all in one journal transaction, the
// others only wait for their data), and only then renames each flushed copy over its
// original, in the order they were handed over, and flushes each folder once (with the
// open SyncGroup). A copy whose flush failed is never renamed: it is removed and its
// original stays as it was.
//
// A copy waits under its hidden, marked temporary name: a crash before the rename leaves
// the original whole, and the copy for the stale-copy removal. A later access by name to a
// file whose copy waits (an open, a look at its times) settles that copy first, alone, so
// that it finds the new content (SettleWaitingCopyOf); a restore of times goes to the copy.
class CopyBatch {
 public:
  // At most this many copies wait at once (fewer when the descriptor limit is low).
  static constexpr std::size_t kMostWaiting = 64;

  CopyBatch();
  // Commits what still waits; failures can no longer be reported then.
  ~CopyBatch();
  CopyBatch(const CopyBatch&) = delete;
  CopyBatch& operator=(const CopyBatch&) = delete;

  // The innermost open batch of this thread, or null.
  static CopyBatch* Current();

  // The work the copies handed over from now on belong to (a batch item's number).
  void SetOwner(int owner) { owner_ = owner; }
  // True when a copy of `owner` waits.
  bool Holds(int owner) const;
  bool Empty() const { return waiting_.empty(); }
  // True when the waiting copies use up the batch's share of descriptors.
  bool Full() const { return waiting_.size() >= capacity_; }
  // How many copies may wait at once.
  std::size_t Capacity() const { return capacity_; }

  // Takes a complete, unflushed copy meant to replace `target` (a path without links),
  // whose file is open and locked in `original` (taken over; its lock lasts until the
  // rename). `reportedPath` is the name the user knows the file by.
  void Hold(std::unique_ptr<TemporaryCopy> copy, File original, const std::string& target,
            const std::string& reportedPath);

  // One copy that could not take its file's place: the failure its owner reports.
  struct Failure {
    int owner;
    std::exception_ptr error;
  };
  // Flushes the waiting copies, renames each flushed one over its file, and returns the
  // failures (a failed flush, a file changed since, a failed rename), in order.
  std::vector<Failure> Commit();

  // The file a copy of `owner` became by the last Commit, open and locked (so that its rows
  // are read without opening it by name again); closed when there is none. Whatever is not
  // taken is closed by the next Commit or by DropRenamed.
  File TakeRenamed(int owner);
  void DropRenamed() { renamed_.clear(); }

  // Settles the copy waiting for the file `path` names, if any: flushed, then renamed over
  // it. Raises the failure (the file then keeps its old content).
  void Settle(const std::string& path);
  // The same for the file `named` describes (a look at its name just taken); true when a
  // copy was settled, so that the name now leads to another file.
  bool Settle(const struct stat& named);
  // Where a restore of times by name goes: the copy waiting for the file `path` names, or
  // null.
  File* WaitingCopyOf(const std::string& path);

 private:
  // The copy comes second, so that it is removed before its file's lock is let go.
  struct Waiting {
    File original;
    std::unique_ptr<TemporaryCopy> copy;
    std::string target;
    std::string reportedPath;
    int owner;
  };

  std::vector<Waiting>::iterator Find(const std::string& path);
  std::vector<Waiting>::iterator Find(const struct stat& named);
  void Settle(std::vector<Waiting>::iterator found);
  // Renames one flushed copy over its file (or raises why it may not); the renamed copy
  // goes to `renamed` when given.
  static void Finish(Waiting& waiting, int flushError, File* renamed);

  struct Renamed {
    int owner;
    File file;
  };

  CopyBatch* outer_;
  std::vector<Waiting> waiting_;
  std::vector<Renamed> renamed_;
  std::size_t capacity_ = kMostWaiting;
  int owner_ = 0;
};

// Settles the copy of the open CopyBatch that waits for the file `path` names, if any:
// called by every access by name that must see the file's new content.
void SettleWaitingCopyOf(const std::string& path);
// The same for an access that has just looked at the name (`named`); true when a copy was
// settled and the look is therefore out of date.
bool SettleWaitingCopyOf(const struct stat& named);

}  // namespace virelo
