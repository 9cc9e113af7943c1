#include "platform/safe_replace.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <vector>

#include "platform/file_error.h"
#include "platform/file_system.h"

namespace virelo {

namespace {

// Makes the rename itself durable: without syncing the folder a crash could bring back
// the old name or lose both.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void ReplaceFileContents(const std::string& path, const std::function<void(File& out)>& produce) {
  FileStatus original;
  if (int err = GetFileStatus(path, original); err != 0) throw FileError::fromErrno(err, path);

  const std::string folder = FolderPartOf(path);
  std::string temp = folder + "." + FileNameOf(path) + ".virelo-XXXXXX";
  if (temp.size() - folder.size() > 255) temp = folder + ".virelo-XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) throw FileError::fromErrno(errno, path);
  ::close(fd);

  try {
    {
      File out(temp, File::Mode::readWrite);
      produce(out);
      if (::fchmod(out.fd(), original.mode & 07777) != 0) throw FileError::fromErrno(errno, path);
      out.sync();
    }
    if (int err = MoveFile(temp, path); err != 0) throw FileError::fromErrno(err, path);
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
  SyncFolder(folder);
}

std::int64_t CopyFileRange(const File& in, std::int64_t from, std::int64_t length, File& out,
                           std::int64_t outOffset) {
  std::vector<char> buffer(1 << 20);
  std::int64_t copied = 0;
  while (copied < length) {
    const auto want = static_cast<std::size_t>(std::min<std::int64_t>(length - copied, buffer.size()));
    const std::size_t got = in.readAt(from + copied, buffer.data(), want);
    if (got == 0) break;
    out.writeAt(outOffset + copied, buffer.data(), got);
    copied += static_cast<std::int64_t>(got);
  }
  return copied;
}

}  // namespace virelo
