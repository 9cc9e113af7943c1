// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <string>

namespace virelo {

class File;

// What the file system says about a path (lstat is not used: a link is followed).
struct FileStatus {
  std::int64_t size = 0;
  timespec modified{};
  timespec accessed{};
  timespec changed{};
  mode_t mode = 0;  // type and permission bits
  dev_t device = 0;
  ino_t inode = 0;
  uid_t owner = 0;
  gid_t group = 0;
  nlink_t links = 0;  // names (hard links) the file has
  bool isFolder() const;
  bool isRegularFile() const;
};

// Fills status and returns 0, or returns the errno of the failure.
int GetFileStatus(const std::string& path, FileStatus& status);

// Makes sure the owner may write the file (adds the owner write bit when it is missing);
// nothing else changes. Raises FileError when the status cannot be read or set.
void MakeWritable(const std::string& path);
// The same for a file open already, from the mode its open found, without reading the
// status again.
void MakeWritable(const File& file);

// The times a content change must not disturb. Linux has no settable creation time, so
// only the modification time (to the nanosecond) is kept; the access time is left as the
// change leaves it.
struct FileTimes {
  timespec modified{};
};
// Raises FileError when the status cannot be read.
FileTimes ReadTimes(const std::string& path);
// ReadTimes, then MakeWritable, from one status read (a change of the mode leaves the
// modification time alone).
FileTimes ReadTimesAndMakeWritable(const std::string& path);
// The same for a file open already, from the status its open (or this process's last
// change through it) took, without reading the status again.
FileTimes ReadTimes(const File& file);
FileTimes ReadTimesAndMakeWritable(const File& file);
// Raises FileError when the time cannot be set.
void RestoreTimes(const std::string& path, const FileTimes& times);
// The same for a file open already.
void RestoreTimes(const File& file, const FileTimes& times);

// Moves (renames) a file in one system call, replacing an existing target as rename(2)
// does. Returns 0 or the errno.
int MoveFile(const std::string& from, const std::string& to);
// Moves a file but never replaces an existing target (EEXIST then). Returns 0 or the errno.
// Uses renameat2(RENAME_NOREPLACE); where the file system lacks it, a hard link; where it
// has neither (FAT), a rename over an empty file first created exclusively at the target.
int MoveFileNoReplace(const std::string& from, const std::string& to);

// Flushes the entries of `folder` (a path ending in "/", or empty for the working folder)
// to disk, so that a rename, creation or removal in it survives a crash. Best effort.
void SyncFolder(const std::string& folder);

// Creates one folder level. Returns 0, or the errno (EEXIST when it exists already).
int CreateFolder(const std::string& path);
// Removes an empty folder. Returns 0 or the errno.
int RemoveFolder(const std::string& path);
// Removes a file. Returns 0 or the errno.
int RemoveFile(const std::string& path);

// The part of a path after its last "/" (the whole path when it has none).
std::string FileNameOf(const std::string& path);
// The part of a path up to and including its last "/" (empty when it has none).
std::string FolderPartOf(const std::string& path);

// True when the path ends in ".mp3" in any letter case.
bool HasMp3Extension(const std::string& path);

}  // namespace virelo
