// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_error.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace virelo {

// Builds the whole what() text once: a nonzero errno gives the operating system's wording,
// otherwise the cause's own sentence is used, and a non-empty path follows in parentheses, so
// ENOENT on "/m/a.mp3" reads as the system's text plus " (/m/a.mp3)".
FileError::FileError(FileCause cause, int osError, std::string path)
    : cause_(cause), osError_(osError), path_(std::move(path)) {
  what_ = osError_ != 0 ? OsErrorText(osError_) : FileCauseMessage(cause_);
  if (!path_.empty()) what_ += " (" + path_ + ")";
}

// Delegates first, so the detail always comes after the path, joined by "; "; an empty detail is
// stored but adds nothing to what().
FileError::FileError(FileCause cause, int osError, std::string path, const std::string& detail)
    : FileError(cause, osError, std::move(path)) {
  detail_ = detail;
  if (!detail.empty()) what_ += "; " + detail;
}

// The errno is kept as well as the cause, so what() shows the system's text; an errno of 0 gives
// cause none and "No error occurred.".
FileError FileError::fromErrno(int osError, std::string path) {
  return FileError(FileCauseFromErrno(osError), osError, std::move(path));
}

// Several errnos share one cause (EISDIR counts as accessDenied, EFBIG as diskFull); any errno not
// listed maps to generic.
FileCause FileCauseFromErrno(int osError) {
  switch (osError) {
    case 0: return FileCause::none;
    case ENOENT: return FileCause::fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL: return FileCause::badPath;
    case EMFILE:
    case ENFILE: return FileCause::tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return FileCause::accessDenied;
    case EBADF: return FileCause::invalidFile;
    case EBUSY: return FileCause::sharingViolation;
    case ENOLCK:
    case EDEADLK: return FileCause::lockViolation;
    case ESPIPE:
    case EOVERFLOW: return FileCause::badSeek;
    case EIO: return FileCause::hardIO;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return FileCause::diskFull;
    default: return FileCause::generic;
  }
}

std::string FileCauseMessage(FileCause cause) {
  // Worded without a file name; callers that strip "an unnamed " find nothing to strip.
  switch (cause) {
    case FileCause::none: return "No error occurred.";
    case FileCause::generic: return "An unspecified error occurred while accessing the file.";
    case FileCause::fileNotFound: return "The file was not found.";
    case FileCause::badPath: return "All or part of the path is invalid.";
    case FileCause::tooManyOpenFiles: return "The permitted number of open files was exceeded.";
    case FileCause::accessDenied: return "Access to the file was denied.";
    case FileCause::invalidFile: return "An invalid file handle was used.";
    case FileCause::removeCurrentDir: return "The current working folder cannot be removed.";
    case FileCause::directoryFull: return "There are no more folder entries.";
    case FileCause::badSeek: return "The position in the file could not be set (before its start or past its end).";
    case FileCause::hardIO: return "A hardware error occurred while accessing the file.";
    case FileCause::sharingViolation: return "A sharing violation occurred while accessing the file.";
    case FileCause::lockViolation: return "A locking violation occurred while accessing the file.";
    case FileCause::diskFull: return "The disk is full.";
    case FileCause::endOfFile: return "An attempt was made to read past the end of the file.";
    case FileCause::notRegularFile: return "The file is not a regular file (a FIFO, socket or device).";
  }
  // Reached only by a value outside the enumerators, such as a number cast from a stored record.
  return "An unspecified error occurred while accessing the file.";
}

std::string OsErrorText(int osError) {
  char buffer[256];
  // GNU strerror_r may return a static string instead of filling the buffer.
  const char* text = strerror_r(osError, buffer, sizeof buffer);
  // A null result falls back to "Unknown error " and the number, for example "Unknown error 999".
  return text ? std::string(text) : std::string("Unknown error ") + std::to_string(osError);
}

}  // namespace virelo
