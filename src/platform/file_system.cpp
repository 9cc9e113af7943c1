// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_system.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/copy_batch.h"
#include "platform/file.h"
#include "platform/file_error.h"

namespace virelo {

bool FileStatus::isFolder() const { return S_ISDIR(mode); }
bool FileStatus::isRegularFile() const { return S_ISREG(mode); }

int GetFileStatus(const std::string& path, FileStatus& status) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return errno;
  status.size = st.st_size;
  status.modified = st.st_mtim;
  status.accessed = st.st_atim;
  status.changed = st.st_ctim;
  status.mode = st.st_mode;
  status.device = st.st_dev;
  status.inode = st.st_ino;
  status.owner = st.st_uid;
  status.group = st.st_gid;
  status.links = st.st_nlink;
  return 0;
}

namespace {

FileStatus StatusOrRaise(const std::string& path) {
  FileStatus status;
  if (int err = GetFileStatus(path, status); err != 0) throw FileError::fromErrno(err, path);
  return status;
}

void AddOwnerWriteBit(const std::string& path, mode_t mode) {
  if ((mode & S_IWUSR) != 0) return;
  if (::chmod(path.c_str(), (mode & 07777) | S_IWUSR) != 0) throw FileError::fromErrno(errno, path);
}

}  // namespace

void MakeWritable(const std::string& path) {
  SettleWaitingCopyOf(path);
  AddOwnerWriteBit(path, StatusOrRaise(path).mode);
}

void MakeWritable(const File& file) {
  if ((file.mode() & S_IWUSR) != 0) return;
  if (::fchmod(file.fd(), (file.mode() & 07777) | S_IWUSR) != 0) throw FileError::fromErrno(errno, file.path());
  file.noteOwnChange();  // a change of mode moves the change time
}

FileTimes ReadTimes(const std::string& path) {
  SettleWaitingCopyOf(path);
  return FileTimes{StatusOrRaise(path).modified};
}

FileTimes ReadTimesAndMakeWritable(const std::string& path) {
  SettleWaitingCopyOf(path);
  const FileStatus status = StatusOrRaise(path);
  AddOwnerWriteBit(path, status.mode);
  return FileTimes{status.modified};
}

FileTimes ReadTimes(const File& file) { return FileTimes{file.modified()}; }

FileTimes ReadTimesAndMakeWritable(const File& file) {
  const FileTimes times = ReadTimes(file);
  MakeWritable(file);
  return times;
}

void RestoreTimes(const std::string& path, const FileTimes& times) {
  // A copy still waiting to replace the file takes the times with it.
  if (CopyBatch* batch = CopyBatch::Current(); batch != nullptr && !batch->Empty()) {
    if (File* copy = batch->WaitingCopyOf(path)) return RestoreTimes(*copy, times);
  }
  const timespec both[2] = {{0, UTIME_OMIT}, times.modified};
  if (::utimensat(AT_FDCWD, path.c_str(), both, 0) != 0) throw FileError::fromErrno(errno, path);
}

void RestoreTimes(const File& file, const FileTimes& times) {
  const timespec both[2] = {{0, UTIME_OMIT}, times.modified};
  if (::futimens(file.fd(), both) != 0) throw FileError::fromErrno(errno, file.path());
  file.noteOwnChange();
}

int MoveFile(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

namespace {

// True when a failed link(2) means the file system makes no hard links (FAT answers
// EPERM) rather than that this link is wrong.
bool MakesNoHardLinks(int error) { return error == EPERM || error == EMLINK || error == EOPNOTSUPP; }

// The last resort where the file system has neither RENAME_NOREPLACE nor hard links (FAT
// through FUSE): the target name is reserved first by creating an empty file there
// exclusively, then the file is renamed over that reservation. Any program that creates
// the name exclusively in between (another Virelo, a trash, a no-replace move) fails
// instead of being overwritten; only a program that would overwrite whatever it found
// there can meet the window. A plain check-then-rename would let two no-replace moves to
// the same name both succeed, losing the first file. A folder cannot be renamed over a
// file, so for a folder the target is checked free just before the rename, and that
// short race is accepted.
int MoveReservingTarget(const std::string& from, const std::string& to) {
  struct stat source {};
  if (::lstat(from.c_str(), &source) != 0) return errno;
  struct stat target {};
  if (S_ISDIR(source.st_mode)) {
    if (::lstat(to.c_str(), &target) == 0) return EEXIST;
    if (errno != ENOENT) return errno;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
  }
  const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  ::close(fd);
  if (::rename(from.c_str(), to.c_str()) == 0) return 0;
  const int error = errno;
  // The reservation is taken back only while it is still the empty file made above.
  if (::lstat(to.c_str(), &target) == 0 && S_ISREG(target.st_mode) && target.st_size == 0) ::unlink(to.c_str());
  return error;
}

}  // namespace

int MoveFileNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // File systems without RENAME_NOREPLACE: a hard link fails on an existing target.
  if (::link(from.c_str(), to.c_str()) != 0) {
    const int error = errno;
    return MakesNoHardLinks(error) ? MoveReservingTarget(from, to) : error;
  }
  if (::unlink(from.c_str()) != 0) {
    const int err = errno;
    ::unlink(to.c_str());
    return err;
  }
  return 0;
}

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

int CreateFolder(const std::string& path) { return ::mkdir(path.c_str(), 0777) == 0 ? 0 : errno; }
int RemoveFolder(const std::string& path) { return ::rmdir(path.c_str()) == 0 ? 0 : errno; }
int RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0 ? 0 : errno; }

std::string FileNameOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderPartOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool HasMp3Extension(const std::string& path) {
  if (path.size() < 4) return false;
  const char* end = path.data() + path.size() - 4;
  return end[0] == '.' && (end[1] | 0x20) == 'm' && (end[2] | 0x20) == 'p' && end[3] == '3';
}

}  // namespace virelo
