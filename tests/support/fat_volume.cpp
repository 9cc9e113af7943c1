// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fat_volume.h"

#include <sys/mount.h>
#include <sys/stat.h>

#include <cstdlib>

namespace virelo::test {

namespace {

// Runs a command through the shell, quietly; true when it exits with 0. The tools of
// dosfstools live in sbin, which a normal user's PATH may lack.
bool Run(const std::string& command) {
  const std::string quiet = "PATH=\"$PATH:/usr/sbin:/sbin\" " + command + " >/dev/null 2>&1";
  return std::system(quiet.c_str()) == 0;
}

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

}  // namespace

FatVolume::FatVolume() : image_(dir_ / "fat.img"), mountPoint_(dir_ / "mnt") {
  MakeFolder(mountPoint_);
  if (!Run("truncate -s 8M " + Quoted(image_)) || !Run("mkfs.vfat " + Quoted(image_))) {
    whyNot_ = "cannot make a FAT image here (mkfs.vfat of dosfstools is missing)";
    return;
  }
  if (Run("mount -t vfat -o loop " + Quoted(image_) + " " + Quoted(mountPoint_)) && isMountPoint()) {
    mounter_ = Mounter::kernel;
  } else if (Run("fusefat -o rw+ " + Quoted(image_) + " " + Quoted(mountPoint_)) && isMountPoint()) {
    mounter_ = Mounter::fuse;
  } else {
    whyNot_ = "cannot mount a FAT image here: neither the kernel's vfat nor fusefat can (needs root and /dev/fuse)";
  }
}

FatVolume::~FatVolume() {
  // Lazily, so that a file a failed test left open cannot keep the mount alive.
  if (mounter_ == Mounter::kernel) ::umount2(mountPoint_.c_str(), MNT_DETACH);
  if (mounter_ == Mounter::fuse) Run("fusermount -u -z " + Quoted(mountPoint_));
}

bool FatVolume::isMountPoint() const {
  struct stat folder {}, parent {};
  return ::stat(mountPoint_.c_str(), &folder) == 0 && ::stat(dir_.path().c_str(), &parent) == 0 &&
         folder.st_dev != parent.st_dev;
}

}  // namespace virelo::test
