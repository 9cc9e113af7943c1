// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/mount_point.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#include "platform/file_system.h"

namespace virelo {

namespace {

// mountinfo writes a space, tab, newline and backslash of a path as "\ooo" (octal).
std::string Unescaped(const std::string& field) {
  std::string text;
  for (std::size_t i = 0; i < field.size(); ++i) {
    // Only a backslash followed by three octal digits is decoded, so "\040" becomes a space; any
    // other backslash is copied as it stands.
    if (field[i] == '\\' && i + 3 < field.size()) {
      const std::string digits = field.substr(i + 1, 3);
      if (digits.find_first_not_of("01234567") == std::string::npos) {
        text += static_cast<char>(std::stoi(digits, nullptr, 8));
        // Skips the three digits here; the loop's ++i then moves past the last one.
        i += 3;
        continue;
      }
    }
    text += field[i];
  }
  return text;
}

bool Contains(const std::string& mountPoint, const std::string& folder) {
  if (mountPoint == "/") return true;
  // Matching mountPoint + "/" keeps "/mnt/a" from containing "/mnt/ab" when only a prefix of the
  // name is shared.
  return folder == mountPoint || folder.compare(0, mountPoint.size() + 1, mountPoint + "/") == 0;
}

bool IsOnDevice(const std::string& path, dev_t device) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && st.st_dev == device;
}

std::string ParentOf(const std::string& folder) {
  const auto slash = folder.rfind('/');
  // "/music" gives "/", and "/a/b" gives "/a"; a path with no slash also gives "/".
  return slash == 0 || slash == std::string::npos ? "/" : folder.substr(0, slash);
}

// The fifth field of each line is the mount point; a later line of the same length is a
// mount stacked on the earlier one, and the visible one.
std::string MountPointFromMountInfo(const std::string& folder, dev_t device) {
  std::ifstream info("/proc/self/mountinfo");
  std::string best;
  std::string line;
  while (std::getline(info, line)) {
    std::istringstream fields(line);
    std::string id, parent, numbers, root, mountPoint;
    if (!(fields >> id >> parent >> numbers >> root >> mountPoint)) continue;
    mountPoint = Unescaped(mountPoint);
    // Every containing mount point is a prefix of the folder, so the longest one is the deepest.
    if (Contains(mountPoint, folder) && mountPoint.size() >= best.size()) best = mountPoint;
  }
  // When the deepest listed mount point is not on the folder's device, or none was found, the
  // result is empty and the caller climbs instead.
  return !best.empty() && IsOnDevice(best, device) ? best : std::string();
}

std::string MountPointByDevice(std::string folder, dev_t device) {
  while (folder != "/") {
    const std::string parent = ParentOf(folder);
    // Stops at the first parent on another device, or one that cannot be read, so `folder` is then
    // the top of its own file system.
    if (!IsOnDevice(parent, device)) break;
    folder = parent;
  }
  return folder;
}

}  // namespace

std::string MountPointOf(const std::string& folder, dev_t device) {
  const std::string fromList = MountPointFromMountInfo(folder, device);
  return fromList.empty() ? MountPointByDevice(folder, device) : fromList;
}

std::string RealFolderOf(const std::string& path) {
  const std::string folder = FolderPartOf(path);
  // A path without a folder part lies in the working folder; realpath allocates the result, which
  // is freed below, and leaves errno set when it fails.
  char* real = ::realpath(folder.empty() ? "." : folder.c_str(), nullptr);
  if (real == nullptr) return {};
  std::string text(real);
  ::free(real);
  return text;
}

}  // namespace virelo
