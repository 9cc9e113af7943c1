// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/private_folder.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/file_error.h"

namespace virelo {

namespace {

// Creates one level with mode 0700 unless it exists as a folder already.
void CreateLevel(const std::string& level) {
  if (::mkdir(level.c_str(), 0700) == 0) return;
  const int err = errno;
  struct stat st{};
  // stat follows links, so a link to a folder is accepted as a level; a name that exists but is
  // not a folder is reported as ENOTDIR.
  if (err == EEXIST && ::stat(level.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return;
  throw FileError::fromErrno(err == EEXIST ? ENOTDIR : err, level);
}

}  // namespace

void EnsurePrivateFolder(const std::string& folder) {
  std::string path = folder;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  // The search starts at 1, so the leading "/" of an absolute path never yields an empty level:
  // "/a/b" creates "/a" here and "/a/b" below.
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    CreateLevel(path.substr(0, slash));
  }
  CreateLevel(path);
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0) throw FileError::fromErrno(errno, path);
  // Only the last level is forced to 0700; existing parent levels keep their own modes.
  if ((st.st_mode & 07777) != 0700 && ::chmod(path.c_str(), 0700) != 0) throw FileError::fromErrno(errno, path);
}

}  // namespace virelo
