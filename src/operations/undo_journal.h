// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "operations/batch_journal.h"
#include "operations/journal_records.h"
#include "platform/file.h"

namespace virelo {

// The record of the last batch that lets the user take it back: one file "journal" in a
// folder of the user's cache (UndoJournal::DefaultFolder), mode 0600 in a folder of mode
// 0700. Before a file changes, its path and the bytes of its tags (everything in front of
// and behind the audio) are written and flushed to disk, so the record outlives a crash
// of the program; after its work, where the file is and in which state. The next batch
// drops the record and starts its own; a journal object made later (a new run of the
// program) reads what is on disk.
//
// So that a flush is not paid for each file, the tags of a few files ahead of the batch
// (1, 2, 4... up to 64 files or 4 MiB) are recorded and flushed together before the first
// of them changes. When the batch reaches a file recorded ahead, one look at its state
// tells whether another program changed it meanwhile; then it is recorded again. The end
// of the batch notes how many files it reached, so that files recorded ahead of a
// stopped batch are not part of it.
//
// The record is bounded (64 MiB by default, tags of large cover pictures count in full):
// a file whose tags no longer fit is changed without a record, and so is every file
// behind it in the batch; the files recorded so far can still be taken back, and the end
// of the batch says how many that are. A record that cannot be written (the cache folder
// cannot be created, its disk is full) ends the record in the same way.
class UndoJournal : public BatchJournal {
 public:
  static constexpr std::int64_t kDefaultLimit = std::int64_t{64} << 20;

  // "virelo/undo/" in the user's cache folder ($XDG_CACHE_HOME, or ~/.cache).
  static std::string DefaultFolder();

  explicit UndoJournal(std::string folder = DefaultFolder(), std::int64_t limit = kDefaultLimit);

  void batchStarts(std::string_view word, const std::vector<std::string>& paths) override;
  void fileWillChange(const std::string& path) override;
  void fileChanged(const std::string& pathBefore, const std::string& pathAfter) override;
  void batchEnded(Reporter& reporter) override;
  void clear() override;

  // The status word of the recorded batch when at least one of its files was recorded
  // (the batch can be taken back); empty otherwise. Read from disk at construction.
  const std::string& undoableWord() const { return undoableWord_; }
  bool canUndo() const { return !undoableWord_.empty(); }
  // Everything the journal file holds (empty contents when there is none).
  JournalContents read() const;
  std::string filePath() const { return folder_ + "journal"; }

 private:
  // Appends a record and flushes it; false (and the record ends) when that failed.
  bool append(const std::string& record, bool flush);
  void stopRecording(std::string reason);
  // Records `path` and, when it is the next file of the batch, a few files behind it.
  void recordAhead(const std::string& path);
  // Records a file the batch reached again, as another program changed it since.
  void recordAgain(std::uint32_t index, const std::string& path);

  std::string folder_;
  std::int64_t limit_;
  File file_;
  std::int64_t written_ = 0;
  std::string word_;
  std::string undoableWord_;
  std::unordered_map<std::string, std::uint32_t> indexOf_;  // path before → entry number
  std::vector<FileIdentity> readStates_;                   // each entry's file as it was read
  std::vector<std::string> upcoming_;                      // the batch's files in order
  std::size_t nextAhead_ = 0;                              // the first of them not yet read
  std::size_t aheadCount_ = 1;                             // how many files the next read takes
  std::uint32_t visitedEntries_ = 0;                       // entries whose file the batch reached
  int visited_ = 0;
  bool recording_ = false;
  std::string stopReason_;  // why the record ended before the batch did
};

}  // namespace virelo
