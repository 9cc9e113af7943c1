// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "platform/copy_mark.h"
#include "platform/file.h"

namespace virelo {

// The new content of a file, written beside it before it takes the file's place. It lives
// in the file's folder (a rename can only replace a file on the same file system) under
// the hidden name ".<name>.virelo-XXXXXX", and is locked (flock) for as long as it is
// open, so that the removal of stale copies never takes one that is being written.
// The copy carries a CopyMark naming the file it was made for (where the file system keeps
// user attributes), set before any content is written.
// The copy is removed when the object goes away, unless it was moved or kept.
class TemporaryCopy {
 public:
  // Creates the empty copy beside `target` (a path without links); failures raise a
  // FileError for `reportedPath`, the name the user knows the file by.
  TemporaryCopy(const std::string& target, const std::string& reportedPath);
  ~TemporaryCopy();
  TemporaryCopy(const TemporaryCopy&) = delete;
  TemporaryCopy& operator=(const TemporaryCopy&) = delete;

  File& file() { return file_; }
  const std::string& path() const { return path_; }

  // Renames the copy over `target`; raises FileError (the copy is then still there).
  void moveOver(const std::string& target);
  // Gives the copy a visible name, "<name>.virelo-recovery-XXXXXX", that the removal of
  // stale copies never matches, for a copy that must survive a crash; raises FileError.
  // The copy must be complete: its mark becomes a recovery mark with the copy's size and
  // is synced first, so that a later load may finish the rewrite from it.
  void nameForRecovery();
  // Leaves the copy on the disk when the object goes away.
  void keep() { kept_ = true; }
  // Removes the copy now.
  void remove();

 private:
  std::string reportedPath_;
  std::string path_;
  File file_;
  std::optional<CopyMark> mark_;
  bool kept_ = false;
};

// True when `name` is the name of a temporary copy (".<original>.virelo-XXXXXX"); sets
// `original` to the name of the file it was made for.
bool IsTemporaryCopyName(const std::string& name, std::string& original);

// True when `name` is the name of a recovery copy ("<original>.virelo-recovery-XXXXXX",
// or "virelo-recovery-XXXXXX" for an original whose name is too long to carry).
bool IsRecoveryCopyName(const std::string& name);

}  // namespace virelo
