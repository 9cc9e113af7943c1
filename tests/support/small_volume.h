#pragma once

#include <string>

#include "support/temp_dir.h"

namespace virelo::test {

// A tiny tmpfs mounted on a fresh folder, for tests of what happens when the disk fills up.
// Mounting needs root (or the capability to mount); where the machine refuses, mounted()
// is false and the test skips. Unmounted and removed when the object goes away.
class SmallVolume {
 public:
  explicit SmallVolume(int kilobytes);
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
