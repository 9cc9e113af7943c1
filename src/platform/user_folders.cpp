// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace virelo {

// $HOME counts only when it starts with '/'. An empty or relative value falls through to the
// password database, and "/" is the last resort.
std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return home;
  // getpwuid_r puts the entry's strings into this buffer. If 16384 bytes are too few it returns
  // ERANGE, the test fails, and the result is "/".
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && found->pw_dir[0] == '/') {
    return found->pw_dir;
  }
  return "/";
}

std::string CacheFolder() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  // folder is never empty here: it starts with an absolute $XDG_CACHE_HOME or ends in "/.cache".
  // So back() is always valid.
  std::string folder = cache != nullptr && cache[0] == '/' ? std::string(cache) : HomeFolder() + "/.cache";
  // Adds the slash only when it is missing, so "/home/u/.cache" becomes "/home/u/.cache/" and
  // "/tmp/c/" stays as it is.
  if (folder.back() != '/') folder += '/';
  return folder;
}

std::string ExecutableFolder() {
  std::vector<char> buffer(4096);
  for (;;) {
    // readlink does not end the text with a NUL and cuts it to the buffer. A result that fills the
    // whole buffer may have been cut, so the buffer doubles (4096, 8192, …) and the read is tried
    // again.
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    // Any failure of readlink, such as no /proc, gives the empty folder.
    if (n < 0) return {};
    if (static_cast<std::size_t>(n) < buffer.size()) {
      return FolderPartOf(std::string(buffer.data(), static_cast<std::size_t>(n)));
    }
    buffer.resize(buffer.size() * 2);
  }
}

std::string FindProgramInPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  // A name with a slash is a path and not something to look up. An unset $PATH or an empty name
  // finds nothing.
  if (path == nullptr || name.empty() || name.find('/') != std::string::npos) return {};
  std::string_view rest = path;
  while (true) {
    const std::size_t colon = rest.find(':');
    std::string folder(rest.substr(0, colon));
    // An empty element stands for the current folder, which a desktop program must not
    // search for the programs it starts.
    if (!folder.empty()) {
      const std::string candidate = folder + "/" + name;
      FileStatus status;
      // The candidate must be a regular file that access() reports as executable for the real user
      // id, so folders and non-executable files are skipped.
      if (GetFileStatus(candidate, status) == 0 && status.isRegularFile() &&
          ::access(candidate.c_str(), X_OK) == 0) {
        return candidate;
      }
    }
    // The last element has no colon after it; once it is checked, the search ends empty.
    if (colon == std::string_view::npos) return {};
    rest.remove_prefix(colon + 1);
  }
}

}  // namespace virelo
