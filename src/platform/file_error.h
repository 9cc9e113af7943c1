// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <string>

namespace virelo {

// Why a file operation failed. The numbers are the cause codes that per-file error
// records store, so they must never be renumbered.
enum class FileCause : int {
  none = 0,
  generic = 1,
  fileNotFound = 2,
  badPath = 3,
  tooManyOpenFiles = 4,
  accessDenied = 5,
  invalidFile = 6,
  removeCurrentDir = 7,
  directoryFull = 8,
  badSeek = 9,
  hardIO = 10,
  sharingViolation = 11,
  lockViolation = 12,
  diskFull = 13,
  endOfFile = 14,
  notRegularFile = 15,  // a FIFO, socket or device: no bytes of a file to read or change
};

// The error raised by every file operation of the core: a cause and the errno behind it
// (0 when the failure did not come from the operating system, for example a seek before
// the start of a file).
class FileError : public std::exception {
 public:
  FileError(FileCause cause, int osError, std::string path = {});
  // The same, with a sentence that what() adds after the path (for example where a copy
  // of the data was kept).
  FileError(FileCause cause, int osError, std::string path, const std::string& detail);

  // A FileError whose cause is derived from an errno value.
  static FileError fromErrno(int osError, std::string path = {});

  FileCause cause() const { return cause_; }
  int osError() const { return osError_; }
  const std::string& path() const { return path_; }
  // The sentence given with the error, if any (for example where a copy was kept).
  const std::string& detail() const { return detail_; }
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  FileCause cause_;
  int osError_;
  std::string path_;
  std::string detail_;
  std::string what_;
};

// Maps an errno value to the cause a file error reports for it.
FileCause FileCauseFromErrno(int osError);

// The message for a cause, worded for a file without a name, so that it reads as a
// sentence on its own and after "an unnamed " is removed from it.
std::string FileCauseMessage(FileCause cause);

// The operating system's text for an errno value.
std::string OsErrorText(int osError);

}  // namespace virelo
