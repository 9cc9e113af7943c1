// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/temporary_copy.h"

#include <sys/file.h>
#include <unistd.h>

#include "platform/copy_mark.h"
#include "platform/file_error.h"
#include "platform/file_system.h"

namespace virelo {

namespace {

constexpr const char* kCopyMark = ".virelo-";
constexpr const char* kRecoveryMark = ".virelo-recovery-";
constexpr std::size_t kMarkLength = 8;    // ".virelo-"
constexpr std::size_t kUniqueLength = 6;  // the letters mkostemp fills in
constexpr std::size_t kLongestName = 255;  // NAME_MAX of the common Linux file systems

// ".<name>.virelo-XXXXXX", or ".virelo-XXXXXX" when the name is too long to carry.
std::string CopyNameTemplate(const std::string& name) {
  const std::string full = "." + name + kCopyMark + std::string(kUniqueLength, 'X');
  return full.size() <= kLongestName ? full : std::string(kCopyMark) + std::string(kUniqueLength, 'X');
}

bool IsUniquePart(const std::string& name, std::size_t from) {
  for (std::size_t i = from; i < name.size(); ++i) {
    const char c = name[i];
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  }
  return true;
}

std::string RecoveryName(const std::string& copyName) {
  const std::string unique = copyName.substr(copyName.size() - kUniqueLength);
  const std::size_t nameLength = copyName.size() - kUniqueLength - kMarkLength;
  const std::string original = nameLength > 1 ? copyName.substr(1, nameLength - 1) : std::string();
  const std::string full = original + kRecoveryMark + unique;
  return !original.empty() && full.size() <= kLongestName ? full : std::string("virelo-recovery-") + unique;
}

}  // namespace

TemporaryCopy::TemporaryCopy(const std::string& target, const std::string& reportedPath)
    : reportedPath_(reportedPath), path_(FolderPartOf(target) + CopyNameTemplate(FileNameOf(target))) {
  try {
    file_ = File::createUnique(path_);
  } catch (const FileError& e) {
    throw FileError(e.cause(), e.osError(), reportedPath_);
  }
  // A file system without flock keeps the copy unlocked; the age of a copy then still
  // protects it while it is being written.
  ::flock(file_.fd(), LOCK_EX | LOCK_NB);
  // Marked before the first byte is written, so that a copy a killed run leaves is known
  // for Virelo's by more than its name. A file system without user attributes leaves it
  // unmarked: such a copy is never removed or used by a later run.
  FileStatus original;
  if (GetFileStatus(target, original) == 0) {
    mark_ = CopyMark{CopyKind::temporary, original.device, original.inode, FileNameOf(target), -1};
    WriteCopyMark(file_.fd(), *mark_);
  }
}

TemporaryCopy::~TemporaryCopy() {
  if (!kept_) remove();
}

void TemporaryCopy::remove() {
  if (!path_.empty()) RemoveFile(path_);
  path_.clear();
}

void TemporaryCopy::moveOver(const std::string& target) {
  // Renamed while still open and locked: the name is never free for a stale-copy removal.
  if (int err = MoveFile(path_, target); err != 0) throw FileError::fromErrno(err, reportedPath_);
  path_.clear();
}

void TemporaryCopy::nameForRecovery() {
  // The mark that lets a later load finish the rewrite: the copy is complete (its size is
  // noted) and made for this very file. Synced with the copy before the copy gets its
  // recovery name, so that a copy under that name always carries it.
  if (mark_) {
    mark_->kind = CopyKind::recovery;
    mark_->size = file_.size();
    if (WriteCopyMark(file_.fd(), *mark_) != 0) mark_.reset();
    file_.sync();
  }
  const std::string recovery = FolderPartOf(path_) + RecoveryName(FileNameOf(path_));
  if (int err = MoveFileNoReplace(path_, recovery); err != 0) throw FileError::fromErrno(err, reportedPath_);
  path_ = recovery;
}

bool IsTemporaryCopyName(const std::string& name, std::string& original) {
  if (name.size() < 1 + 1 + kMarkLength + kUniqueLength || name[0] != '.') return false;
  const std::size_t mark = name.size() - kUniqueLength - kMarkLength;
  if (name.compare(mark, kMarkLength, kCopyMark) != 0) return false;
  if (!IsUniquePart(name, mark + kMarkLength)) return false;
  original = name.substr(1, mark - 1);
  return true;
}

bool IsRecoveryCopyName(const std::string& name) {
  const std::string bare = std::string("virelo-recovery-");
  const std::size_t recoveryMarkLength = bare.size() + 1;  // ".virelo-recovery-"
  if (name.size() == bare.size() + kUniqueLength && name.compare(0, bare.size(), bare) == 0) {
    return IsUniquePart(name, bare.size());
  }
  if (name.size() < 1 + recoveryMarkLength + kUniqueLength) return false;
  const std::size_t mark = name.size() - kUniqueLength - recoveryMarkLength;
  return name.compare(mark, recoveryMarkLength, kRecoveryMark) == 0 && IsUniquePart(name, mark + recoveryMarkLength);
}

}  // namespace virelo
