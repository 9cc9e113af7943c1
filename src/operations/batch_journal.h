// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace virelo {

class Reporter;
struct OperationContext;

// What a batch tells the record that lets a user take it back (the undo journal): that it
// starts, which file it is about to change, where that file is once its work is done, and
// that it ended. RunBatch calls these when OperationContext::journal is set. None of them
// raises: a record that cannot be kept costs the undo, never a file of the batch.
class BatchJournal {
 public:
  virtual ~BatchJournal() = default;
  // A batch with files to visit starts: the record of the batch before it is dropped.
  // `paths` are the files it will visit, in order (so that a journal may record a few
  // files ahead and flush them together).
  virtual void batchStarts(std::string_view word, const std::vector<std::string>& paths) = 0;
  // Called before the work of each file, in the order of `paths`; what it records of the
  // file is on disk before it returns.
  virtual void fileWillChange(const std::string& path) = 0;
  // The file's work (and success step) is over, done or failed; `pathAfter` is where the
  // file is now (another name after a rename or move).
  virtual void fileChanged(const std::string& pathBefore, const std::string& pathAfter) = 0;
  // The batch ended; the journal says here what it could not keep.
  virtual void batchEnded(Reporter& reporter) = 0;
  // Drops the record of the last batch: a batch that cannot be taken back ran.
  virtual void clear() = 0;
};

// For a command whose changes cannot be taken back (moving files to the trash): the
// record of the batch before it is dropped, and nothing of this one is recorded.
class UnrecordedBatch {
 public:
  explicit UnrecordedBatch(OperationContext& ctx);
  ~UnrecordedBatch();
  UnrecordedBatch(const UnrecordedBatch&) = delete;
  UnrecordedBatch& operator=(const UnrecordedBatch&) = delete;

 private:
  OperationContext& ctx_;
  BatchJournal* journal_;
};

}  // namespace virelo
