#include "cli/freedesktop_trash.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/file_system.h"
#include "platform/user_folders.h"

namespace virelo::cli {

namespace {

// Creates every missing level of an absolute folder path, private to the user as the
// trash standard asks. Returns 0 or the errno.
int CreateFolders(const std::string& folder) {
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string level = folder.substr(0, slash);
    if (::mkdir(level.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    if (slash == std::string::npos) return 0;
  }
}

std::string AbsolutePath(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  return ec ? path : absolute.lexically_normal().string();
}

// The n-th name tried for a file in the trash: the name itself, then "a.2.mp3", "a.3.mp3"…
std::string CandidateName(const std::string& name, int n) {
  if (n == 1) return name;
  const auto dot = name.rfind('.');
  const std::string number = std::string(".").append(std::to_string(n));  // "." + … makes GCC 12 warn falsely
  return dot == std::string::npos || dot == 0 ? name + number : name.substr(0, dot) + number + name.substr(dot);
}

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Reserves a name in the trash by creating its info file exclusively (so that two programs
// trashing at once never pick the same name) and writes the info into it. Returns the name,
// or "" with the errno in osError.
std::string ReserveName(const std::string& trash, const std::string& absolutePath, int& osError) {
  const std::string name = FileNameOf(absolutePath);
  for (int n = 1; n < 100000; ++n) {
    const std::string candidate = CandidateName(name, n);
    const std::string info = trash + "/info/" + candidate + ".trashinfo";
    const int fd = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      osError = errno;
      return {};
    }
    struct stat existing {};
    const bool taken = ::lstat((trash + "/files/" + candidate).c_str(), &existing) == 0;
    const bool written = !taken && WriteAll(fd, TrashInfoText(absolutePath, std::time(nullptr)));
    const int writeError = errno;
    ::close(fd);
    if (written) return candidate;
    ::unlink(info.c_str());
    if (!taken) {
      osError = writeError;
      return {};
    }
  }
  osError = EEXIST;
  return {};
}

}  // namespace

std::string FreedesktopTrash::TrashFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  const std::string base = dataHome != nullptr && dataHome[0] == '/' ? dataHome : HomeFolder() + "/.local/share";
  return (base.size() > 1 && base.back() == '/' ? base.substr(0, base.size() - 1) : base) + "/Trash";
}

bool FreedesktopTrash::moveToTrash(const std::string& path, int& osError) {
  osError = 0;
  const std::string trash = TrashFolder();
  for (const char* part : {"/files", "/info"}) {
    osError = CreateFolders(trash + part);
    if (osError != 0) return false;
  }

  const std::string absolutePath = AbsolutePath(path);
  const std::string name = ReserveName(trash, absolutePath, osError);
  if (name.empty()) return false;
  // A rename only: a file on another file system fails with EXDEV instead of being copied.
  if (int err = MoveFileNoReplace(absolutePath, trash + "/files/" + name); err != 0) {
    ::unlink((trash + "/info/" + name + ".trashinfo").c_str());
    osError = err;
    return false;
  }
  return true;
}

std::string TrashInfoText(const std::string& absolutePath, std::time_t when) {
  std::string encoded;
  for (const unsigned char c : absolutePath) {
    const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '_' || c == '.' || c == '~' || c == '/';
    if (keep) {
      encoded += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      encoded += hex;
    }
  }
  std::tm local{};
  localtime_r(&when, &local);
  char date[32];
  std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
  return "[Trash Info]\nPath=" + encoded + "\nDeletionDate=" + date + "\n";
}

}  // namespace virelo::cli
