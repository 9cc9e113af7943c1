// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/trash_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/file_error.h"
#include "platform/mount_point.h"
#include "platform/user_folders.h"

namespace virelo {

namespace {

// Creates every missing level of an absolute folder path, private to the user as the
// trash standard asks. Returns 0 or the errno.
int CreateFolders(const std::string& folder) {
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string level = folder.substr(0, slash);
    if (::mkdir(level.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    if (slash == std::string::npos) return 0;
  }
}

// Makes `folder` when missing (0700) and checks that it is a folder of the user's and no
// symbolic link: in a shared place another user could have put a link or a folder of
// theirs there to catch what is deleted. Returns "" or why the folder cannot be used,
// with the errno in `error`.
std::string UseOwnFolder(const std::string& folder, uid_t uid, int& error) {
  error = 0;
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    error = errno;
    return "can't be created: " + OsErrorText(error);
  }
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0) {
    error = errno;
    return "can't be read: " + OsErrorText(error);
  }
  if (S_ISLNK(st.st_mode)) {
    error = ELOOP;
    return "is a symbolic link";
  }
  if (!S_ISDIR(st.st_mode)) {
    error = ENOTDIR;
    return "is not a folder";
  }
  if (st.st_uid != uid) {
    error = EACCES;
    return "belongs to another user";
  }
  return {};
}

// The shared $topdir/.Trash may be used only as a folder with the sticky bit (so that no
// user can remove or rename another's files in it), never through a link.
bool IsSharedTrash(const std::string& folder) {
  struct stat st {};
  return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX) != 0;
}

// Makes files/ and info/ in a topdir trash, by the same rules as the trash itself.
std::string UseTrashParts(const std::string& trash, uid_t uid, int& error) {
  for (const char* part : {"/files", "/info"}) {
    if (std::string why = UseOwnFolder(trash + part, uid, error); !why.empty())
      return "\"" + trash + part + "\" " + why;
  }
  return {};
}

std::string Joined(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

// The nearest folder at or above `path` that exists, without links.
std::string ExistingRealFolder(std::string path) {
  for (;;) {
    if (char* real = ::realpath(path.c_str(), nullptr)) {
      std::string text(real);
      std::free(real);
      return text;
    }
    const auto slash = path.rfind('/');
    if (slash == std::string::npos || path == "/") return "/";
    path = slash == 0 ? "/" : path.substr(0, slash);
  }
}

bool HomeTrash(TrashFolder& trash, TrashFailure& failure) {
  trash = TrashFolder{HomeTrashFolder(), ""};
  for (const char* part : {"/files", "/info"}) {
    if (const int error = CreateFolders(trash.folder + part); error != 0) {
      failure.osError = error;
      failure.reason = "The trash \"" + trash.folder + "\" can't be created: " + OsErrorText(error);
      return false;
    }
  }
  return true;
}

}  // namespace

std::string HomeTrashFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  const std::string base = dataHome != nullptr && dataHome[0] == '/' ? dataHome : HomeFolder() + "/.local/share";
  return (base.size() > 1 && base.back() == '/' ? base.substr(0, base.size() - 1) : base) + "/Trash";
}

bool TopdirTrash(const std::string& topdir, uid_t uid, TrashFolder& trash, TrashFailure& failure) {
  const std::string uidText = std::to_string(uid);
  const std::string shared = Joined(topdir, ".Trash");
  int error = 0;
  if (IsSharedTrash(shared) && UseOwnFolder(shared + "/" + uidText, uid, error).empty() &&
      UseTrashParts(shared + "/" + uidText, uid, error).empty()) {
    trash = TrashFolder{shared + "/" + uidText, topdir};
    return true;
  }
  const std::string own = Joined(topdir, ".Trash-" + uidText);
  std::string why = UseOwnFolder(own, uid, error);
  if (why.empty()) {
    why = UseTrashParts(own, uid, error);
  } else {
    why = "\"" + own + "\" " + why;
  }
  if (why.empty()) {
    trash = TrashFolder{own, topdir};
    return true;
  }
  failure.osError = error;
  failure.reason = "No trash can be used on the file system at \"" + topdir + "\": " + why;
  return false;
}

bool TrashFolderFor(const std::string& realFolder, dev_t device, TrashFolder& trash, TrashFailure& failure) {
  const std::string home = ExistingRealFolder(HomeTrashFolder());
  struct stat homeStatus {};
  const std::string mountPoint = MountPointOf(realFolder, device);
  if (::stat(home.c_str(), &homeStatus) == 0 && homeStatus.st_dev == device &&
      MountPointOf(home, homeStatus.st_dev) == mountPoint)
    return HomeTrash(trash, failure);
  return TopdirTrash(mountPoint, ::getuid(), trash, failure);
}

}  // namespace virelo
