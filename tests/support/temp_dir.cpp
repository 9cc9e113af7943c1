// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/temp_dir.h"

#include "platform/folder_search.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace virelo::test {

// Uses TMPDIR when it is set and not empty, otherwise /tmp. mkdtemp fills in the XXXXXX part in
// place, which is why the string's own buffer is passed.
TempDir::TempDir() {
  const char* base = getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/virelo-test-XXXXXX";
  // Throws, so any TempDir that exists has a folder that was really created.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

// Every filesystem call reports through `ec`, so the destructor never throws and a failure only
// leaves files behind.
TempDir::~TempDir() {
  std::error_code ec;
  // Tests may leave read-only files or folders behind; make them removable first.
  for (auto it = std::filesystem::recursive_directory_iterator(
           path_, std::filesystem::directory_options::skip_permission_denied, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    // Symlinks are skipped so that the permissions of their targets, which may lie outside this
    // folder, stay unchanged.
    if (!it->is_symlink(ec)) {
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ec);
    }
  }
  std::filesystem::remove_all(path_, ec);
}

void WriteFile(const std::string& path, const Bytes& bytes) {
  // Truncates any existing file, so the file then holds exactly `bytes`.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot create " + path);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteFile(const std::string& path, const std::string& text) {
  WriteFile(path, Bytes(text.begin(), text.end()));
}

Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  // Reads the whole file as raw bytes in binary mode, so no line-end translation takes place.
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void MakeFolder(const std::string& path) {
  // Creates missing parent folders too; a folder that already exists is not an error.
  std::filesystem::create_directories(path);
}

std::string NumberedMp3Name(const std::string& stem, int number) {
  return std::string(stem).append(std::to_string(number)).append(".mp3");
}

std::set<std::string> FolderNames(const std::string& folder) {
  std::set<std::string> names;
  FolderSearch search(folder);
  FolderEntry e;
  while (search.next(e)) {
    // The set keeps the names sorted and leaves out entries flagged as dots.
    if (!e.isDots) names.insert(e.name);
  }
  return names;
}

}  // namespace virelo::test
