// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/safe_replace.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>
#include <cerrno>
#include <memory>

#include "platform/copy_batch.h"
#include "platform/copy_recovery.h"
#include "platform/file_error.h"
#include "platform/file_identity.h"
#include "platform/file_system.h"
#include "platform/in_place_rewrite.h"
#include "platform/stale_copies.h"
#include "platform/sync_group.h"
#include "platform/temporary_copy.h"

namespace virelo {

namespace {

// The file behind every link of `path`: a link stays a link, the file it leads to gets
// the new content, and the copy is made in that file's folder.
std::string FileBehindLinks(const std::string& path) {
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) throw FileError::fromErrno(errno, path);
  std::string result(resolved);
  ::free(resolved);
  return result;
}

// Opens the file for writing as an in-place write would, and locks it for the whole
// replacement. A rename replaces a file through its folder and would bypass the file's own
// permission, so a file its user may not write is refused here, before anything changes.
File OpenForWriting(const std::string& target, const std::string& reportedPath) {
  try {
    return File::openLocked(target, File::Mode::readWrite);
  } catch (const FileError& e) {
    throw FileError(e.cause(), e.osError(), reportedPath);
  }
}

// Gives the copy the owner, group and mode of the original, as far as the process may
// set them, and tells whether all three now match. Failures are not errors here: a copy
// that cannot match is written over the original in place instead of replacing it.
bool TakeOwnerAndMode(File& copy, const FileStatus& original) {
  // The owner first: changing it clears the set-user-ID and set-group-ID bits.
  if (::fchown(copy.fd(), original.owner, original.group) != 0) {
    // Without the right to give the file away (or to a group the user is not in).
  }
  if (::fchmod(copy.fd(), original.mode & 07777) != 0) {
    // The kernel may also drop the set-group-ID bit silently; the check below sees both.
  }
  struct stat st {};
  if (::fstat(copy.fd(), &st) != 0) return false;
  return st.st_uid == original.owner && st.st_gid == original.group && (st.st_mode & 07777) == (original.mode & 07777);
}

// The first write into a folder finishes there the rewrites a killed run left half-done.
// When that restored the very file about to be written, the caller has read it before:
// nothing may be built from what it held then, so the write stops.
void TidyFolderBeforeWriting(const std::string& target, const std::string& path) {
  const CopyRecovery recovery = TidyFolderOnce(FolderPartOf(target));
  for (const RecoveredFile& file : recovery.recovered) {
    if (file.path != target) continue;
    throw FileError(FileCause::sharingViolation, 0, path,
                    "it was first restored from " + file.copyPath +
                        ", the complete new content an interrupted write had left; nothing else was written");
  }
}

}  // namespace

void ReplaceFileContents(const std::string& path, const std::function<void(File& out)>& produce) {
  File original = OpenForWriting(FileBehindLinks(path), path);
  ReplaceFileContents(original, path, produce);
}

void ReplaceFileContents(File& original, const std::string& path, const std::function<void(File& out)>& produce,
                         File* named) {
  // The same refusal as the open for writing gives a file its user may not write.
  if (!original.isWritable()) throw FileError(FileCause::accessDenied, EACCES, path);
  const std::string target = FileBehindLinks(path);
  TidyFolderBeforeWriting(target, path);
  FileStatus status;
  if (int err = GetFileStatus(target, status); err != 0) throw FileError::fromErrno(err, path);
  const std::string folder = FolderPartOf(target);

  auto copy = std::make_unique<TemporaryCopy>(target, path);
  produce(copy->file());
  const bool keepsOwnerAndMode = TakeOwnerAndMode(copy->file(), status);
  // A rename would give only this name the new content (other hard links keep the old
  // file) or would hand the file to the user running Virelo; writing over the file itself
  // keeps both, from a complete copy.
  const bool renames = status.links <= 1 && keepsOwnerAndMode;
  if (CopyBatch* batch = CopyBatch::Current(); batch != nullptr && renames) {
    // Flushed with the batch's other copies, then renamed over the file, which stays
    // locked until then.
    batch->Hold(std::move(copy), std::move(original), target, path);
    return;
  }
  copy->file().sync();
  // Checked last, with the lock held: the copy may only take the place of the very file
  // that was read, unchanged. Another program that does not lock may still rename its own
  // file over the name between this check and the rename below; no POSIX call renames only
  // over a given file, so that window stays, as small as two system calls.
  EnsurePathStillNamesFile(target, original);
  if (!renames) {
    RewriteInPlaceFromCopy(original, *copy, path);
    // A file renamed over the name during the write kept its own content, and this one is
    // no longer the file the name leads to.
    EnsurePathStillNamesFile(target, original);
    if (named != nullptr && named != &original) *named = std::move(original);
    return;
  }
  copy->moveOver(target);
  if (named != nullptr) {
    *named = std::move(copy->file());
    named->renamedOver(path);
  }
  // Makes the rename itself durable: without syncing the folder a crash could bring back
  // the old name (never lose both, as the copy was flushed before the rename). That flush
  // may therefore wait for the batch's sync group.
  SyncFolderEntries(folder);
}

}  // namespace virelo
