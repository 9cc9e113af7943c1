// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <string>

namespace virelo {

// The folder where the file system holding `folder` is mounted: the deepest mount point
// of /proc/self/mountinfo that contains the folder and is on its device, or, where that
// list cannot be read, the highest folder above it still on its device. `folder` is an
// absolute path without links (a realpath) and `device` its st_dev. A rename never
// crosses a mount point, so this is the one folder a trash for the file may lie under.
std::string MountPointOf(const std::string& folder, dev_t device);

// The absolute path of the folder part of `path` without links and without a trailing
// "/" ("/" for the root), or "" with errno set.
std::string RealFolderOf(const std::string& path);

}  // namespace virelo
