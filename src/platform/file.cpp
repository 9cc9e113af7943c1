// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>
#include <utility>

#include "platform/copy_batch.h"
#include "platform/file_error.h"
#include "platform/file_refused.h"

namespace virelo {

namespace {

// How often a path replaced while its lock was awaited is opened again before the file
// counts as changed by another program.
constexpr int kLockAttempts = 100;

// The files this process holds the flock of. flock locks an open file description, so a
// second open of the same file in this process would wait for the first one for ever.
struct HeldLocks {
  std::mutex mutex;
  std::set<std::pair<dev_t, ino_t>> files;
};

HeldLocks& Held() {
  static HeldLocks held;
  return held;
}

bool IsSpecialFile(mode_t mode) { return S_ISFIFO(mode) || S_ISSOCK(mode) || S_ISCHR(mode) || S_ISBLK(mode); }

}  // namespace

File File::openRegular(const std::string& path, Mode mode, struct stat& named, Listed listed) {
  // A FIFO is never opened: an open waits for the other end, and a read of one named like
  // an MP3 file would take bytes meant for someone else. The type is looked at first,
  // unless the folder listing has just given it; O_NONBLOCK guards against a FIFO put in
  // the file's place after that look. A copy of the batch still waiting to replace the
  // file takes its place first (found by that look, then looked at anew).
  if (listed == Listed::unknown) {
    do {
      if (::stat(path.c_str(), &named) != 0) throw FileError::fromErrno(errno, path);
    } while (SettleWaitingCopyOf(named));
    if (IsSpecialFile(named.st_mode)) throw FileError(FileCause::notRegularFile, 0, path);
  } else {
    SettleWaitingCopyOf(path);
  }
  File file;
  file.path_ = path;
  const int flags = (mode == Mode::read ? O_RDONLY : O_RDWR) | O_CLOEXEC | O_NONBLOCK;
  do {
    file.fd_ = ::open(path.c_str(), flags);
  } while (file.fd_ < 0 && errno == EINTR);
  if (file.fd_ < 0) throw FileError::fromErrno(errno, path);
  file.readOnly_ = mode == Mode::read;
  return file;
}

void File::checkOpened(const struct stat& st) {
  if (!S_ISREG(st.st_mode)) {
    // A folder, FIFO, socket or device is no file whose bytes can be read or changed.
    close();
    if (S_ISDIR(st.st_mode)) throw FileError::fromErrno(EISDIR, path_);
    throw FileError(FileCause::notRegularFile, 0, path_);
  }
  device_ = st.st_dev;
  takeIdentity(st);
  size_ = st.st_size;
  sizeKnown_ = true;
}

File::File(const std::string& path, Mode mode, Listed listed) {
  struct stat st {};
  *this = openRegular(path, mode, st, listed);
  if (::fstat(fd_, &st) != 0) {
    const int err = errno;
    close();
    throw FileError::fromErrno(err, path);
  }
  checkOpened(st);
}

File File::openForEdit(const std::string& path) {
  try {
    return openLocked(path, Mode::readWrite);
  } catch (const FileError& e) {
    if (e.cause() != FileCause::accessDenied) throw;
  }
  return openLocked(path, Mode::read);
}

File File::openLocked(const std::string& path, Mode mode) {
  for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
    struct stat named {};
    File file = openRegular(path, mode, named);
    // Locked before the open file's status is taken, so that one look at it serves both
    // the open and the lock. The lock is keyed by the file the name led to at the look; a
    // file renamed over the name between the look and the open shows below as another file.
    file.identity_.device = named.st_dev;
    file.identity_.inode = named.st_ino;
    file.lock();
    // While the lock was awaited, its holder may have changed the file or renamed another
    // one over the path: the state is taken now, and a file no longer named is let go.
    // One look at the open file (its identity and size) and one at the name: the name is
    // looked at second, so that a rename over it in between is still seen.
    struct stat open {};
    if (::fstat(file.fd_, &open) != 0) throw FileError::fromErrno(errno, path);
    file.checkOpened(open);
    if (open.st_dev != named.st_dev || open.st_ino != named.st_ino) continue;
    if (::stat(path.c_str(), &named) == 0 && named.st_dev == open.st_dev && named.st_ino == open.st_ino) return file;
  }
  throw FileRefused(kFileChangedMessage);
}

void File::lock() {
  std::pair<dev_t, ino_t> key{identity_.device, identity_.inode};
  {
    std::lock_guard<std::mutex> guard(Held().mutex);
    if (Held().files.count(key) != 0) return;
  }
  int result = 0;
  do {
    result = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0 && errno == EWOULDBLOCK) {
    // Held by someone: waited for, unless by this process itself (the key may be that of
    // the file the name led to a moment before the open, not the one opened).
    struct stat st {};
    if (::fstat(fd_, &st) == 0 && (st.st_dev != key.first || st.st_ino != key.second)) {
      key = {st.st_dev, st.st_ino};
      std::lock_guard<std::mutex> guard(Held().mutex);
      if (Held().files.count(key) != 0) return;
    }
    do {
      result = ::flock(fd_, LOCK_EX);
    } while (result != 0 && errno == EINTR);
  }
  // A file system without flock (ENOLCK, EOPNOTSUPP, or EBADF for a file open only for
  // reading on NFS) is written without the lock.
  if (result != 0) return;
  std::lock_guard<std::mutex> guard(Held().mutex);
  Held().files.insert(key);
  lockKey_ = key;
  locked_ = true;
}

void File::unlock() {
  if (!locked_) return;
  locked_ = false;
  std::lock_guard<std::mutex> guard(Held().mutex);
  Held().files.erase(lockKey_);
}

void File::reopenForWriting() {
  const FileIdentity read = identity_;
  const std::string path = path_;
  // Closed first: the lock of this descriptor would keep the new one waiting.
  close();
  *this = openLocked(path, Mode::readWrite);
  if (!SameFileState(identity_, read)) throw FileRefused(kFileChangedMessage);
}

void File::takeIdentity(const struct stat& st) const {
  mode_ = st.st_mode;
  identity_ = FileIdentity{st.st_dev, st.st_ino, st.st_size, st.st_ctim};
  modified_ = st.st_mtim;
}

void File::renamedOver(const std::string& path) {
  path_ = path;
  noteOwnChange();
  if (locked_) return;
  std::lock_guard<std::mutex> guard(Held().mutex);
  lockKey_ = {identity_.device, identity_.inode};
  if (Held().files.insert(lockKey_).second) locked_ = true;
}

void File::noteOwnChange() const {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) throw FileError::fromErrno(errno, path_);
  takeIdentity(st);
}

File File::createNew(const std::string& path, unsigned permissions) {
  File f;
  f.path_ = path;
  f.fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
  if (f.fd_ < 0) throw FileError::fromErrno(errno, path);
  f.takeStatus();
  return f;
}

File File::createUnique(std::string& pathTemplate) {
  File f;
  f.fd_ = ::mkostemp(pathTemplate.data(), O_CLOEXEC);
  if (f.fd_ < 0) throw FileError::fromErrno(errno, pathTemplate);
  f.path_ = pathTemplate;
  f.takeStatus();
  return f;
}

void File::takeStatus() {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) throw FileError::fromErrno(errno, path_);
  device_ = st.st_dev;
  takeIdentity(st);
  size_ = st.st_size;
  sizeKnown_ = true;
}

File::~File() { close(); }

// A File moved from is closed and keeps its path, as after close(): an edit whose file was
// handed over (to a CopyBatch) opens the name again.
File::File(File&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      path_(other.path_),
      readOnly_(other.readOnly_),
      device_(other.device_),
      mode_(other.mode_),
      identity_(other.identity_),
      modified_(other.modified_),
      locked_(std::exchange(other.locked_, false)),
      lockKey_(other.lockKey_),
      size_(other.size_),
      sizeKnown_(other.sizeKnown_) {
  head_ = other.head_;
  tail_ = other.tail_;
}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
    path_ = other.path_;
    readOnly_ = other.readOnly_;
    device_ = other.device_;
    mode_ = other.mode_;
    identity_ = other.identity_;
    modified_ = other.modified_;
    locked_ = std::exchange(other.locked_, false);
    lockKey_ = other.lockKey_;
    size_ = other.size_;
    sizeKnown_ = other.sizeKnown_;
    head_ = other.head_;
    tail_ = other.tail_;
  }
  return *this;
}

File::Block& File::Block::operator=(const Block& other) {
  loaded = other.loaded;
  start = other.start;
  length = other.length;
  if (loaded) std::memcpy(bytes.data(), other.bytes.data(), length);
  return *this;
}

void File::close() {
  if (fd_ >= 0) {
    // Unlocked by name, not only by the close: a batch's sync group may still hold a
    // duplicate of this descriptor for its flush, and with it the lock.
    if (locked_) ::flock(fd_, LOCK_UN);
    unlock();
    ::close(fd_);
    fd_ = -1;
  }
  dropCache();
}

std::int64_t File::size() const {
  if (!sizeKnown_) {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) throw FileError::fromErrno(errno, path_);
    size_ = st.st_size;
    sizeKnown_ = true;
  }
  return size_;
}

void File::dropCache() {
  head_.loaded = false;
  tail_.loaded = false;
  sizeKnown_ = false;
}

std::size_t File::readAt(std::int64_t offset, void* buffer, std::size_t n) const {
  if (offset < 0) throw FileError(FileCause::badSeek, 0, path_);
  if (const Block* block = blockFor(offset, n)) {
    const auto from = static_cast<std::size_t>(offset - block->start);
    const std::size_t available = from < block->length ? block->length - from : 0;
    const std::size_t count = std::min(n, available);
    if (count > 0) std::memcpy(buffer, block->bytes.data() + from, count);
    return count;
  }
  return readDirect(offset, buffer, n);
}

const File::Block* File::blockFor(std::int64_t offset, std::size_t n) const {
  if (n > kBlockSize) return nullptr;
  const std::int64_t fileSize = size();
  const auto end = offset + static_cast<std::int64_t>(n);
  Block* block = nullptr;
  std::int64_t start = 0;
  if (end <= static_cast<std::int64_t>(kBlockSize)) {
    block = &head_;
  } else if (offset >= fileSize - static_cast<std::int64_t>(kBlockSize)) {
    block = &tail_;
    start = std::max<std::int64_t>(0, fileSize - static_cast<std::int64_t>(kBlockSize));
  } else {
    return nullptr;
  }
  if (!block->loaded) {
    block->length = readDirect(start, block->bytes.data(), kBlockSize);
    block->start = start;
    block->loaded = true;
  }
  // A read that reaches past the end of the block but not of the file goes to the file.
  const std::int64_t blockEnd = block->start + static_cast<std::int64_t>(block->length);
  if (end > blockEnd && blockEnd < fileSize) {
    return nullptr;
  }
  return block;
}

std::size_t File::readDirect(std::int64_t offset, void* buffer, std::size_t n) const {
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
  writeThrough(offset, static_cast<const char*>(buffer), n);
  cacheWrite(offset, buffer, n);
  noteOwnChange();
}

namespace {

// Errors with which copy_file_range says that it cannot copy between these two files
// (another file system, a kernel without it, a file system that does not offer it); the
// bytes are then copied through a buffer.
bool KernelCannotCopy(int err) {
  return err == ENOSYS || err == EXDEV || err == EINVAL || err == EOPNOTSUPP || err == ENOTSUP ||
         err == EBADF || err == ETXTBSY;
}

// Errors that lie with the file written to, not the one read.
bool IsWriteSideError(int err) { return err == ENOSPC || err == EDQUOT || err == EFBIG; }

}  // namespace

std::int64_t File::copyFrom(const File& source, std::int64_t from, std::int64_t length, std::int64_t offset) {
  if (from < 0 || offset < 0) throw FileError(FileCause::badSeek, 0, path_);
  // Whatever happens, bytes of this file may have changed: its blocks are read anew.
  dropCache();
  std::int64_t copied = 0;
  bool inKernel = true;
  std::unique_ptr<char[]> buffer;
  std::size_t bufferSize = 0;
  while (copied < length) {
    const std::int64_t left = length - copied;
    if (inKernel) {
      loff_t in = from + copied;
      loff_t out = offset + copied;
      const ssize_t n = ::copy_file_range(source.fd(), &in, fd_, &out, static_cast<std::size_t>(left), 0);
      if (n > 0) {
        copied += n;
        continue;
      }
      if (n == 0) break;  // the end of `source`
      if (errno == EINTR) continue;
      if (!KernelCannotCopy(errno)) {
        const int err = errno;
        throw FileError::fromErrno(err, IsWriteSideError(err) ? path_ : source.path());
      }
      inKernel = false;
    }
    // Left unset: only the bytes read are written. Sized to the copy, at most 1 MiB.
    if (buffer == nullptr) {
      bufferSize = static_cast<std::size_t>(std::min<std::int64_t>(left, 1 << 20));
      buffer.reset(new char[bufferSize]);
    }
    const auto want = static_cast<std::size_t>(std::min<std::int64_t>(left, static_cast<std::int64_t>(bufferSize)));
    const std::size_t got = source.readAt(from + copied, buffer.get(), want);
    if (got == 0) break;
    writeThrough(offset + copied, buffer.get(), got);
    copied += static_cast<std::int64_t>(got);
  }
  noteOwnChange();
  return copied;
}

void File::writeThrough(std::int64_t offset, const char* bytes, std::size_t n) {
  std::size_t done = 0;
  while (done < n) {
    const ssize_t put = ::pwrite(fd_, bytes + done, n - done, offset + static_cast<std::int64_t>(done));
    if (put < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      dropCache();  // a write that failed halfway has changed bytes all the same
      throw FileError::fromErrno(err, path_);
    }
    done += static_cast<std::size_t>(put);
  }
}

void File::cacheWrite(std::int64_t offset, const void* buffer, std::size_t n) {
  const std::int64_t end = offset + static_cast<std::int64_t>(n);
  const bool grows = !sizeKnown_ || end > size_;
  for (Block* block : {&head_, &tail_}) {
    if (!block->loaded) continue;
    const std::int64_t blockEnd = block->start + static_cast<std::int64_t>(block->length);
    // The tail block sits at a distance from the end, which moves when the file grows.
    if (grows && block == &tail_) {
      block->loaded = false;
    } else if (offset >= block->start && end <= blockEnd) {
      std::memcpy(block->bytes.data() + (offset - block->start), buffer, n);
    } else if (offset < blockEnd && end > block->start) {
      block->loaded = false;  // partly inside: the block would have to grow
    }
  }
  if (sizeKnown_) size_ = std::max(size_, end);
}

std::int64_t File::fromEnd(std::int64_t distance) const {
  const std::int64_t position = size() - distance;
  if (position < 0) throw FileError(FileCause::badSeek, EINVAL, path_);
  return position;
}

void File::truncate(std::int64_t length) {
  dropCache();
  if (::ftruncate(fd_, length) != 0) throw FileError::fromErrno(errno, path_);
  size_ = length;
  sizeKnown_ = true;
  noteOwnChange();
}

void File::sync() {
  if (::fsync(fd_) != 0) throw FileError::fromErrno(errno, path_);
}

}  // namespace virelo
