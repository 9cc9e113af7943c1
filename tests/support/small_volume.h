// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "support/temp_dir.h"

namespace virelo::test {

// A tiny tmpfs mounted on a fresh folder, for tests of what happens when the disk fills up.
// Mounting needs root (or the capability to mount); where the machine refuses, mounted()
// is false and the test skips. Unmounted and removed when the object goes away.
// `inodes`, when not 0, caps the number of files and folders (the volume's own folder
// included): tmpfs creates an empty folder without a data block, so only that cap makes
// folder creation meet a full disk.
class SmallVolume {
 public:
  explicit SmallVolume(int kilobytes, int inodes = 0);
  ~SmallVolume();
  SmallVolume(const SmallVolume&) = delete;
  SmallVolume& operator=(const SmallVolume&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& path() const { return dir_.path(); }
  std::string operator/(const std::string& name) const { return dir_ / name; }

 private:
  TempDir dir_;
  bool mounted_ = false;
};

}  // namespace virelo::test
