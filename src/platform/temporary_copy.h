#pragma once

#include <string>

#include "platform/file.h"

namespace virelo {

// The new content of a file, written beside it before it takes the file's place. It lives
// in the file's folder (a rename can only replace a file on the same file system) under
// the hidden name ".<name>.virelo-XXXXXX", and is locked (flock) for as long as it is
// open, so that the removal of stale copies never takes one that is being written.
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
  void nameForRecovery();
  // Leaves the copy on the disk when the object goes away.
  void keep() { kept_ = true; }
  // Removes the copy now.
  void remove();

 private:
  std::string reportedPath_;
  std::string path_;
  File file_;
  bool kept_ = false;
};

// True when `name` is the name of a temporary copy (".<original>.virelo-XXXXXX"); sets
// `original` to the name of the file it was made for.
bool IsTemporaryCopyName(const std::string& name, std::string& original);

}  // namespace virelo
