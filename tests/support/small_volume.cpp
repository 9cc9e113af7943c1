// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/small_volume.h"

#include <sys/mount.h>

namespace virelo::test {

SmallVolume::SmallVolume(int kilobytes, int inodes) {
  std::string options = "size=" + std::to_string(kilobytes) + "k";
  if (inodes != 0) options += ",nr_inodes=" + std::to_string(inodes);
  mounted_ = ::mount("tmpfs", dir_.path().c_str(), "tmpfs", 0, options.c_str()) == 0;
}

SmallVolume::~SmallVolume() {
  // Lazily, so that a file a failed test left open cannot keep the mount alive.
  if (mounted_) ::umount2(dir_.path().c_str(), MNT_DETACH);
}

}  // namespace virelo::test
