// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace virelo::test {

using Bytes = std::vector<std::uint8_t>;

// A fresh folder under the system's temporary folder, removed with everything in it
// when the object goes away.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // path() + "/" + name
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

void WriteFile(const std::string& path, const Bytes& bytes);
void WriteFile(const std::string& path, const std::string& text);
Bytes ReadFile(const std::string& path);
void MakeFolder(const std::string& path);

// "<stem><number>.mp3", a numbered file name. Built by appending: "f" + std::to_string(i)
// makes GCC 12 warn falsely (-Wrestrict) in an optimised build.
std::string NumberedMp3Name(const std::string& stem, int number);

// The names in a folder, without "." and "..".
std::set<std::string> FolderNames(const std::string& folder);

}  // namespace virelo::test
