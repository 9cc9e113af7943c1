// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/freedesktop_trash.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/file_system.h"
#include "platform/mount_point.h"

namespace virelo {

namespace {

// The n-th name tried for a file in the trash: the name itself, then "a.2.mp3", "a.3.mp3"…
std::string CandidateName(const std::string& name, int n) {
  if (n == 1) return name;
  const auto dot = name.rfind('.');
  const std::string number = std::string(".").append(std::to_string(n));  // "." + … makes GCC 12 warn falsely
  return dot == std::string::npos || dot == 0 ? name + number : name.substr(0, dot) + number + name.substr(dot);
}

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Reserves a name in the trash by creating its info file exclusively (so that two programs
// trashing at once never pick the same name) and writes the info into it, flushed to disk
// so that a file in the trash never lacks the record of where it came from. Starts at the
// n-th candidate name. Returns the name, or "" with the errno in osError.
std::string ReserveName(const std::string& trash, const std::string& name, const std::string& infoText, int& n,
                        int& osError) {
  for (; n < 100000; ++n) {
    const std::string candidate = CandidateName(name, n);
    const std::string info = trash + "/info/" + candidate + ".trashinfo";
    const int fd = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      osError = errno;
      return {};
    }
    struct stat existing {};
    const bool taken = ::lstat((trash + "/files/" + candidate).c_str(), &existing) == 0;
    const bool written = !taken && WriteAll(fd, infoText) && ::fsync(fd) == 0;
    const int writeError = errno;
    ::close(fd);
    if (written) return candidate;
    ::unlink(info.c_str());
    if (!taken) {
      osError = writeError;
      return {};
    }
  }
  osError = EEXIST;
  return {};
}

// The path a trashinfo records: absolute for the home trash, relative to the mount point
// for the trash at its top.
std::string PathInInfo(const std::string& absolutePath, const TrashFolder& trash) {
  if (trash.topdir.empty()) return absolutePath;
  return absolutePath.substr(trash.topdir == "/" ? 1 : trash.topdir.size() + 1);
}

}  // namespace

bool MoveToTrash(const std::string& path, TrashFailure& failure) {
  failure = TrashFailure{};
  const std::string folder = RealFolderOf(path);
  if (folder.empty()) {
    failure.osError = errno;
    return false;
  }
  const std::string name = FileNameOf(path);
  const std::string absolutePath = (folder == "/" ? folder : folder + "/") + name;
  struct stat st {};
  if (name.empty() || ::lstat(absolutePath.c_str(), &st) != 0) {
    failure.osError = name.empty() ? EISDIR : errno;
    return false;
  }
  TrashFolder trash;
  if (!TrashFolderFor(folder, st.st_dev, trash, failure)) return false;

  const std::string infoText = TrashInfoText(PathInInfo(absolutePath, trash), std::time(nullptr));
  for (int n = 1;; ++n) {
    const std::string trashName = ReserveName(trash.folder, name, infoText, n, failure.osError);
    if (trashName.empty()) return false;
    // A rename only: a file is never copied into a trash on another file system.
    const int error = MoveFileNoReplace(absolutePath, trash.folder + "/files/" + trashName);
    if (error == 0) {
      SyncFolder(trash.folder + "/files/");
      return true;
    }
    ::unlink((trash.folder + "/info/" + trashName + ".trashinfo").c_str());
    // Another program took the name under files/ between the check and the move.
    if (error != EEXIST) {
      failure.osError = error;
      return false;
    }
  }
}

std::string TrashInfoText(const std::string& pathInInfo, std::time_t when) {
  std::string encoded;
  for (const unsigned char c : pathInInfo) {
    const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '_' || c == '.' || c == '~' || c == '/';
    if (keep) {
      encoded += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      encoded += hex;
    }
  }
  std::tm local{};
  localtime_r(&when, &local);
  char date[32];
  std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
  return "[Trash Info]\nPath=" + encoded + "\nDeletionDate=" + date + "\n";
}

}  // namespace virelo
