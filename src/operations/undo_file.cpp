// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/undo_file.h"

#include <string>

#include "codecs/tag_regions.h"
#include "platform/file.h"
#include "platform/file_error.h"
#include "platform/file_identity.h"
#include "platform/file_refused.h"
#include "platform/file_system.h"
#include "platform/rename_no_replace.h"
#include "platform/safe_replace.h"
#include "platform/sync_group.h"

namespace virelo {

namespace {

bool HoldsTags(const File& file, const TagRegions& now, const JournalEntry& entry) {
  return now.prefixSize == static_cast<std::int64_t>(entry.prefix.size()) &&
         now.suffixSize() == static_cast<std::int64_t>(entry.suffix.size()) &&
         ReadRegionBytes(file, 0, now.prefixSize) == entry.prefix &&
         ReadRegionBytes(file, now.suffixStart, now.suffixSize()) == entry.suffix;
}

// Writes only the bytes of `wanted` that differ from what the file holds at `at`, so that
// the write stays inside the space of the tag it replaces.
void WriteChangedBytes(File& file, std::int64_t at, const std::string& wanted) {
  const std::string current = ReadRegionBytes(file, at, static_cast<std::int64_t>(wanted.size()));
  std::size_t first = 0;
  while (first < wanted.size() && current[first] == wanted[first]) ++first;
  std::size_t end = wanted.size();
  while (end > first && current[end - 1] == wanted[end - 1]) --end;
  if (end > first) file.writeAt(at + static_cast<std::int64_t>(first), wanted.data() + first, end - first);
}

// The tags of the same sizes as the present ones: written over them in place.
void RestoreInPlace(File& file, const std::string& path, const TagRegions& now, const JournalEntry& entry) {
  WriteChangedBytes(file, 0, entry.prefix);
  WriteChangedBytes(file, now.suffixStart, entry.suffix);
  SyncWrites(file);
  EnsurePathStillLeadsTo(path, file);
}

// Tags of other sizes: the recorded tags around the present audio, through a complete copy.
void RestoreThroughCopy(File& file, const std::string& path, const TagRegions& now, const JournalEntry& entry) {
  File named;
  ReplaceFileContents(
      file, path,
      [&](File& out) {
        const auto prefixSize = static_cast<std::int64_t>(entry.prefix.size());
        if (prefixSize > 0) out.writeAt(0, entry.prefix.data(), entry.prefix.size());
        if (out.copyFrom(file, now.prefixSize, now.audioSize(), prefixSize) != now.audioSize())
          throw FileError(FileCause::endOfFile, 0, path);
        if (!entry.suffix.empty()) out.writeAt(prefixSize + now.audioSize(), entry.suffix.data(), entry.suffix.size());
      },
      &named);
  file = std::move(named);
}

void MoveBack(const std::string& from, const std::string& to) {
  if (const int err = RenameNoReplace(from, to); err != 0) {
    if (err == EEXIST) throw FileRefused(kUndoNameTakenMessage);
    throw FileError::fromErrno(err, to);
  }
  SyncFolder(FolderPartOf(to));
  SyncFolder(FolderPartOf(from));
}

}  // namespace

void UndoFile(const JournalEntry& entry, bool keepTimes) {
  const std::string& path = entry.hasAfter ? entry.pathAfter : entry.path;
  FileStatus status;
  if (GetFileStatus(path, status) != 0) throw FileRefused(kUndoFileGoneMessage);
  const bool moved = path != entry.path;
  if (FileStatus other; moved && GetFileStatus(entry.path, other) == 0) throw FileRefused(kUndoNameTakenMessage);

  File file = File::openForEdit(path);
  // Without a recorded state (the program ended during the batch) the audio alone tells.
  if (entry.hasAfter && !SameFileState(entry.identityAfter, file.identity())) {
    throw FileRefused(kUndoFileChangedMessage);
  }
  const TagRegions now = FindTagRegions(file);
  if (now.audioSize() != entry.audioSize()) throw FileRefused(kUndoFileChangedMessage);

  if (!HoldsTags(file, now, entry)) {
    const FileTimes times = ReadTimesAndMakeWritable(file);
    if (!file.isWritable()) file.reopenForWriting();
    if (now.prefixSize == static_cast<std::int64_t>(entry.prefix.size()) &&
        now.suffixSize() == static_cast<std::int64_t>(entry.suffix.size())) {
      RestoreInPlace(file, path, now, entry);
    } else {
      RestoreThroughCopy(file, path, now, entry);
    }
    if (keepTimes) RestoreTimes(file, times);
  }
  file.close();
  if (moved) MoveBack(path, entry.path);
}

}  // namespace virelo
