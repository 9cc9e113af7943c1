// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <string>

namespace virelo {

class File;

// What tells one state of one file from every other: the file (device and inode) and the
// size and change time of its content. The change time moves with every write, truncation
// or change of the mode, by any program, and no program can set it back.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  std::int64_t size = 0;
  timespec changed{};
};

// True when both name the same file in the same state.
bool SameFileState(const FileIdentity& a, const FileIdentity& b);

// The words of the Status column (and of virelo-cli's error output) for a file that was
// renamed over, replaced or written by another program between its read and its write.
inline constexpr const char* kFileChangedMessage = "The file was changed by another program; it is not written";

// True when `path` (links followed) still names the file open in `file`, and that file is
// still as this process last saw it through `file` (File::identity(): as it was read, with
// this process's own changes since). False as well when `path` is gone.
bool PathStillNamesFile(const std::string& path, const File& file);

// Raises FileRefused(kFileChangedMessage) unless PathStillNamesFile(path, file): the check
// every write of a user's file makes right before it changes the file or renames a copy
// over it.
void EnsurePathStillNamesFile(const std::string& path, const File& file);

// Raises FileRefused(kFileChangedMessage) unless `path` (links followed) still names the
// file open in `file`: the check after a write through `file`, whose state the write has
// just taken (File::noteOwnChange), so that only the name is looked at again.
void EnsurePathStillLeadsTo(const std::string& path, const File& file);

}  // namespace virelo
