// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/in_place_rewrite.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdint>

#include "platform/file_error.h"
#include "platform/file_system.h"
#include "platform/safe_replace.h"

namespace virelo {

namespace {

// Makes sure the disk holds room for `size` bytes of `target` without changing its size
// or content, so that a full disk stops the rewrite before it begins. File systems that
// cannot reserve space are written without the reservation.
void ReserveSpace(File& target, std::int64_t size, const std::string& reportedPath) {
  if (size <= target.size()) return;
  int err = 0;
  do {
    err = ::fallocate(target.fd(), FALLOC_FL_KEEP_SIZE, 0, size) == 0 ? 0 : errno;
  } while (err == EINTR);
  if (err == 0 || err == EOPNOTSUPP || err == ENOSYS) return;
  throw FileError::fromErrno(err, reportedPath);
}

void Overwrite(File& target, const File& copy, const std::string& reportedPath) {
  const std::int64_t size = copy.size();
  if (target.copyFrom(copy, 0, size, 0) != size) throw FileError(FileCause::endOfFile, 0, reportedPath);
  target.truncate(size);
  target.sync();
}

}  // namespace

void OverwriteFromCompleteCopy(File& target, const File& copy, const std::string& reportedPath) {
  ReserveSpace(target, copy.size(), reportedPath);
  Overwrite(target, copy, reportedPath);
}

void RewriteInPlaceFromCopy(File& target, TemporaryCopy& copy, const std::string& reportedPath) {
  ReserveSpace(target, copy.file().size(), reportedPath);
  copy.nameForRecovery();
  SyncFolder(FolderPartOf(copy.path()));
  try {
    Overwrite(target, copy.file(), reportedPath);
  } catch (const FileError& e) {
    copy.keep();
    throw FileError(e.cause(), e.osError(), reportedPath,
                    "the complete new content is kept in " + copy.path());
  }
  const std::string folder = FolderPartOf(copy.path());
  copy.remove();
  // Synced so that the copy does not come back after a crash, as no clean-up removes it.
  SyncFolder(folder);
}

}  // namespace virelo
