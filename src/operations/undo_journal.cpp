// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/undo_journal.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <utility>

#include "codecs/tag_regions.h"
#include "model/reporter.h"
#include "platform/file_error.h"
#include "platform/file_system.h"
#include "platform/private_folder.h"
#include "platform/user_folders.h"
#include "platform/whole_file.h"

namespace virelo {

namespace {

// The file's path and the bytes of its tags as they are now, and its state.
JournalEntry EntryOf(const std::string& path, FileIdentity& state) {
  // The state is taken from the same open that read the tag bytes, so it matches the bytes
  // recorded.
  const File file(path, File::Mode::read);
  const TagRegions regions = FindTagRegions(file);
  JournalEntry entry;
  entry.path = path;
  entry.sizeBefore = regions.fileSize;
  entry.prefix = ReadRegionBytes(file, 0, regions.prefixSize);
  entry.suffix = ReadRegionBytes(file, regions.suffixStart, regions.suffixSize());
  state = file.identity();
  return entry;
}

// The path's current device, inode, size and change time are compared with the recorded identity;
// a file that cannot be looked up counts as changed.
bool StillAsRead(const std::string& path, const FileIdentity& read) {
  FileStatus status;
  return GetFileStatus(path, status) == 0 &&
         SameFileState(read, FileIdentity{status.device, status.inode, status.size, status.changed});
}

// How many files, and how many bytes of their tags, one flush of the record covers at most.
constexpr std::size_t kMostFilesAhead = 64;
constexpr std::size_t kMostBytesAhead = std::size_t{4} << 20;

// Only whole mebibytes get the unit: 64 << 20 gives "64 MiB", while 5000000 gives "5000000 bytes".
std::string SizeText(std::int64_t bytes) {
  if (bytes >= (std::int64_t{1} << 20) && bytes % (std::int64_t{1} << 20) == 0)
    return std::to_string(bytes >> 20) + " MiB";
  return std::to_string(bytes) + " bytes";
}

// Rethrowing is the only way to reach the message inside an exception_ptr; non-standard exceptions
// get a fixed text.
std::string ErrorText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an unknown error";
  }
}

}  // namespace

std::string UndoJournal::DefaultFolder() { return CacheFolder() + "virelo/undo/"; }

UndoJournal::UndoJournal(std::string folder, std::int64_t limit) : folder_(std::move(folder)), limit_(limit) {
  if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
  // Reading at construction lets a new run offer the undo of an earlier run's batch, but only when
  // the record holds at least one entry.
  const JournalContents contents = read();
  if (!contents.entries.empty()) undoableWord_ = contents.word;
}

JournalContents UndoJournal::read() const {
  try {
    // A FileError while reading, such as a missing journal, yields empty contents instead of an
    // exception.
    return DecodeJournal(ReadWholeFile(filePath()));
  } catch (const FileError&) {
    return {};
  }
}

void UndoJournal::clear() {
  file_.close();
  recording_ = false;
  undoableWord_.clear();
  indexOf_.clear();
  readStates_.clear();
  visitedEntries_ = 0;
  // The folder is synced only when a journal file was actually removed.
  if (RemoveFile(filePath()) == 0) SyncFolder(folder_);
}

void UndoJournal::batchStarts(std::string_view word, const std::vector<std::string>& paths) {
  // The previous record is dropped first, so a batch whose record cannot be created leaves no
  // stale undo behind.
  clear();
  word_ = std::string(word);
  upcoming_ = paths;
  nextAhead_ = 0;
  aheadCount_ = 1;
  written_ = 0;
  visited_ = 0;
  stopReason_.clear();
  try {
    EnsurePrivateFolder(folder_);
    file_ = File::createNew(filePath(), 0600);
    SyncFolder(folder_);
  } catch (...) {
    // With recording_ false, fileWillChange returns early and batchEnded reports that the batch
    // cannot be undone.
    stopRecording("its record could not be created: " + ErrorText(std::current_exception()));
    return;
  }
  recording_ = true;
  // The header is not flushed here; the first recordAhead flushes it together with its entries.
  append(std::string(kJournalHeader) + EncodeBatchRecord(word_), false);
}

bool UndoJournal::append(const std::string& record, bool flush) {
  try {
    file_.writeAt(written_, record.data(), record.size());
    if (flush) file_.sync();
    // written_ advances only after the write (and flush) succeeded, so the next record overwrites
    // a failed one's bytes.
    written_ += static_cast<std::int64_t>(record.size());
    return true;
  } catch (...) {
    stopRecording("its record could not be written: " + ErrorText(std::current_exception()));
    return false;
  }
}

void UndoJournal::stopRecording(std::string reason) {
  recording_ = false;
  file_.close();
  stopReason_ = std::move(reason);
}

void UndoJournal::recordAhead(const std::string& path) {
  // Normally the batch's next file; any other is recorded alone.
  const bool inOrder = nextAhead_ < upcoming_.size() && upcoming_[nextAhead_] == path;
  // Example with 10 files: reads take 1, 2 and 4 files, reaching nextAhead_ 7; the next takes
  // min(8, 3) = 3.
  const std::size_t count = inOrder ? std::min(aheadCount_, upcoming_.size() - nextAhead_) : 1;
  std::string records;
  std::vector<std::pair<std::string, FileIdentity>> taken;
  std::size_t used = 0;
  // The byte cap is checked only before the second and later files, so a single file's tags may
  // exceed 4 MiB.
  while (used < count && (used == 0 || records.size() < kMostBytesAhead)) {
    const std::string& next = inOrder ? upcoming_[nextAhead_ + used] : path;
    ++used;
    FileIdentity state;
    JournalEntry entry;
    try {
      entry = EntryOf(next, state);
    } catch (...) {
      // The skipped file still counts in `used`, so nextAhead_ moves past it without taking an
      // entry number.
      continue;  // a file whose tags cannot be read fails its work the same way and stays as it is
    }
    const auto index = static_cast<std::uint32_t>(readStates_.size() + taken.size());
    const std::string record = EncodeEntryRecord(index, entry);
    // recording_ stays true here: files already recorded still get their after records, but the
    // nonempty stopReason_ prevents any further recordAhead.
    if (written_ + static_cast<std::int64_t>(records.size() + record.size()) > limit_) {
      // The files recorded so far still get their state after the work.
      stopReason_ = "the record of their tags is limited to " + SizeText(limit_);
      break;
    }
    records += record;
    taken.emplace_back(next, state);
  }
  if (inOrder) nextAhead_ += used;
  aheadCount_ = std::min(aheadCount_ * 2, kMostFilesAhead);
  // After a failed append none of these files enter indexOf_, so none of them is treated as
  // recorded.
  if (taken.empty() || !append(records, true)) return;
  for (auto& [recorded, state] : taken) {
    indexOf_[recorded] = static_cast<std::uint32_t>(readStates_.size());
    readStates_.push_back(state);
  }
  undoableWord_ = word_;
}

void UndoJournal::recordAgain(std::uint32_t index, const std::string& path) {
  FileIdentity state;
  try {
    const JournalEntry entry = EntryOf(path, state);
    if (append(EncodeEntryRecord(index, entry), true)) {
      readStates_[index] = state;
      return;
    }
  } catch (...) {
    stopRecording("its record could not be written: " + ErrorText(std::current_exception()));
  }
  // The record of the file's tags is out of date: nothing of it may be used.
  const std::string reason = stopReason_;
  // A half-updated record must not be used for an undo, so all of it is removed. The reason is
  // kept for batchEnded's message, which then says the batch cannot be undone.
  clear();
  stopReason_ = reason;
}

void UndoJournal::fileWillChange(const std::string& path) {
  // visited_ counts every file the batch reaches, recorded or not; it is the total in the closing
  // message.
  ++visited_;
  if (!recording_) return;
  auto found = indexOf_.find(path);
  if (found == indexOf_.end() && stopReason_.empty()) {
    recordAhead(path);
    if (!recording_) return;
    found = indexOf_.find(path);
  }
  if (found == indexOf_.end()) return;
  ++visitedEntries_;
  // A file changed since its read-ahead gets its tags read and recorded again under the same entry
  // number.
  if (!StillAsRead(path, readStates_[found->second])) recordAgain(found->second, path);
}

void UndoJournal::fileChanged(const std::string& pathBefore, const std::string& pathAfter) {
  if (!recording_) return;
  const auto found = indexOf_.find(pathBefore);
  if (found == indexOf_.end()) return;
  FileStatus status;
  if (GetFileStatus(pathAfter, status) != 0) return;  // gone: nothing to compare an undo with
  const FileIdentity identity{status.device, status.inode, status.size, status.changed};
  // After records are not flushed on their own; a later flush or the end of the batch flushes
  // them.
  append(EncodeAfterRecord(found->second, pathAfter, identity), false);
}

void UndoJournal::batchEnded(Reporter& reporter) {
  if (recording_ && append(EncodeEndRecord(visitedEntries_), false)) {
    try {
      file_.sync();
    } catch (...) {
      stopRecording("its record could not be written: " + ErrorText(std::current_exception()));
    }
  }
  file_.close();
  recording_ = false;
  if (stopReason_.empty()) return;
  const int recorded = static_cast<int>(visitedEntries_);
  // Example: 3 entries reached of 10 visited files gives "Undo can take back only the first 3 of
  // the 10 files of this batch: …".
  const std::string text = recorded == 0 ? "This batch cannot be undone: " + stopReason_ + "."
                                         : "Undo can take back only the first " + std::to_string(recorded) +
                                               " of the " + std::to_string(visited_) + " files of this batch: " +
                                               stopReason_ + ".";
  reporter.message(text);
}

}  // namespace virelo
