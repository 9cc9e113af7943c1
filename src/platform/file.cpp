#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/file_error.h"

namespace virelo {

File::File(const std::string& path, Mode mode) : path_(path) {
  // O_NONBLOCK keeps a FIFO named like an MP3 file from blocking the open; it changes
  // nothing for regular files, the only kind this class accepts.
  const int flags = (mode == Mode::read ? O_RDONLY : O_RDWR) | O_CLOEXEC | O_NONBLOCK;
  do {
    fd_ = ::open(path.c_str(), flags);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) throw FileError::fromErrno(errno, path);
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    const int err = errno;
    close();
    throw FileError::fromErrno(err, path);
  }
  if (!S_ISREG(st.st_mode)) {
    // A folder, FIFO, socket or device is no file whose bytes can be read or changed.
    close();
    throw FileError::fromErrno(S_ISDIR(st.st_mode) ? EISDIR : EACCES, path);
  }
}

File File::createNew(const std::string& path, unsigned permissions) {
  File f;
  f.path_ = path;
  f.fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
  if (f.fd_ < 0) throw FileError::fromErrno(errno, path);
  return f;
}

File::~File() { close(); }

File::File(File&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

void File::close() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

std::int64_t File::size() const {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) throw FileError::fromErrno(errno, path_);
  return st.st_size;
}

std::size_t File::readAt(std::int64_t offset, void* buffer, std::size_t n) const {
  if (offset < 0) throw FileError(FileCause::badSeek, 0, path_);
  std::size_t done = 0;
  auto* out = static_cast<char*>(buffer);
  while (done < n) {
    const ssize_t got = ::pread(fd_, out + done, n - done, offset + static_cast<std::int64_t>(done));
    if (got < 0) {
      if (errno == EINTR) continue;
      throw FileError::fromErrno(errno, path_);
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

void File::readExactAt(std::int64_t offset, void* buffer, std::size_t n) const {
  if (readAt(offset, buffer, n) != n) throw FileError(FileCause::endOfFile, 0, path_);
}

void File::writeAt(std::int64_t offset, const void* buffer, std::size_t n) {
  if (offset < 0) throw FileError(FileCause::badSeek, 0, path_);
  std::size_t done = 0;
  const auto* in = static_cast<const char*>(buffer);
  while (done < n) {
    const ssize_t put = ::pwrite(fd_, in + done, n - done, offset + static_cast<std::int64_t>(done));
    if (put < 0) {
      if (errno == EINTR) continue;
      throw FileError::fromErrno(errno, path_);
    }
    done += static_cast<std::size_t>(put);
  }
}

std::int64_t File::fromEnd(std::int64_t distance) const {
  const std::int64_t position = size() - distance;
  if (position < 0) throw FileError(FileCause::badSeek, EINVAL, path_);
  return position;
}

void File::truncate(std::int64_t length) {
  if (::ftruncate(fd_, length) != 0) throw FileError::fromErrno(errno, path_);
}

void File::sync() {
  if (::fsync(fd_) != 0) throw FileError::fromErrno(errno, path_);
}

}  // namespace virelo
