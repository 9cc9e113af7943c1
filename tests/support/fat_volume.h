// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "support/temp_dir.h"

namespace virelo::test {

// A small FAT file system (the kind of a USB stick or a player's memory card: no hard
// links, no RENAME_NOREPLACE through FUSE, names that ignore letter case), made in an image
// file with mkfs.vfat and mounted on a fresh folder by the kernel's vfat driver or, where
// the kernel has none, by fusefat. Mounting needs root (or the rights to mount); where
// neither works, mounted() is false, whyNotMounted() says why and the test skips.
// Unmounted and removed when the object goes away.
class FatVolume {
 public:
  FatVolume();
  ~FatVolume();
  FatVolume(const FatVolume&) = delete;
  FatVolume& operator=(const FatVolume&) = delete;

  bool mounted() const { return mounter_ != Mounter::none; }
  const std::string& whyNotMounted() const { return whyNot_; }
  const std::string& path() const { return mountPoint_; }
  std::string operator/(const std::string& name) const { return mountPoint_ + "/" + name; }

 private:
  enum class Mounter { none, kernel, fuse };
  bool isMountPoint() const;

  TempDir dir_;
  std::string image_;
  std::string mountPoint_;
  Mounter mounter_ = Mounter::none;
  std::string whyNot_;
};

}  // namespace virelo::test
