// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/file_identity.h"

namespace virelo {

// An open file descriptor that closes itself. Every read and write names its position,
// so no hidden file pointer is shared between callers. Failures raise FileError.
//
// Small reads near the start and the end of the file are served from two blocks read
// once: the readers of a folder load or of a row's refresh (MPEG header, ID3v1.1 and ID3v2
// tags, the tags behind the audio) all look there, so each file costs two reads instead of
// one per reader. The size is taken once as well. A write through this object changes the
// cached bytes it covers and the size with the file (a truncation forgets the blocks); a
// change through another descriptor is seen only after dropCache().
class File {
 public:
  enum class Mode { read, readWrite };
  // What the caller knows of the file's type before the open: nothing, or that a folder
  // listing has just reported a regular file there (FolderEntry::isRegular).
  enum class Listed { unknown, asRegular };

  File() = default;
  // Opens an existing file; never creates or truncates it. A file whose type is unknown is
  // looked at by its path first, so that a FIFO or a device is never opened; one listed as
  // regular is only checked on the open descriptor.
  File(const std::string& path, Mode mode, Listed listed = Listed::unknown);
  ~File();
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // Opens an existing file to change it: for writing when the user may write it, so that
  // a change reads and writes through one descriptor; a file its user may only read is
  // opened for reading (a write then needs an open for writing, which fails as it should).
  // The file is locked as openLocked locks it.
  static File openForEdit(const std::string& path);
  // Opens an existing file for a read-modify-write: takes its advisory lock (flock,
  // exclusive), waiting while another Virelo holds it, and then makes sure the path still
  // names the file that was locked; a file renamed over the path while waiting is let go and
  // the new one opened and locked instead. The lock lasts until the file is closed, so two
  // Virelo processes change one file one after the other and each reads what the other
  // wrote. A file system without flock is used unlocked (the identity check before each
  // write still catches other writers). A second lock of a file this process holds locked
  // already is not taken (it would wait for itself). Raises FileError, or FileRefused
  // (kFileChangedMessage) when the path keeps being replaced.
  static File openLocked(const std::string& path, Mode mode);
  // Creates a new file that must not exist yet (O_EXCL), for temporary copies.
  static File createNew(const std::string& path, unsigned permissions);
  // Creates a new file readable and writable by its owner only, under a name made from
  // `pathTemplate` (which ends in "XXXXXX") by replacing those six letters so that the
  // name is free; `pathTemplate` then holds the name.
  static File createUnique(std::string& pathTemplate);

  bool isOpen() const { return fd_ >= 0; }
  bool isWritable() const { return !readOnly_; }
  // The file system the file lives on, as the open found it.
  dev_t device() const { return device_; }
  // The type and permission bits as the open found them.
  mode_t mode() const { return mode_; }
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  // The file and its state as this object last saw it: taken at the open (after the lock)
  // and after each change made through it, so that a change by anyone else shows as a
  // difference (see PathStillNamesFile).
  const FileIdentity& identity() const { return identity_; }
  // The modification time as the file's state was last taken (see identity()).
  const timespec& modified() const { return modified_; }
  // Takes the state of the file after a change this process made through the descriptor
  // by other means (a change of mode or times), so that it is not taken for another
  // program's change.
  void noteOwnChange() const;
  // This file, a copy this process created and flock'ed, was renamed over `path`: it now
  // stands for the file of that name (errors name it), its lock counts as held as
  // openLocked's does, and its state is taken anew (a rename moves the change time).
  void renamedOver(const std::string& path);
  // Gives a file opened for reading the same file opened for writing, locked as openLocked
  // locks it. Raises FileError when it cannot be opened for writing, and FileRefused
  // (kFileChangedMessage) when the path no longer names the same, unchanged file.
  void reopenForWriting();

  std::int64_t size() const;
  // Reads up to n bytes at offset; returns how many were read (fewer only at the end).
  std::size_t readAt(std::int64_t offset, void* buffer, std::size_t n) const;
  // Reads exactly n bytes at offset or raises FileError (endOfFile when the file is shorter).
  void readExactAt(std::int64_t offset, void* buffer, std::size_t n) const;
  // Writes all n bytes at offset or raises FileError.
  void writeAt(std::int64_t offset, const void* buffer, std::size_t n);
  // Copies `length` bytes of `source` from `from` to `offset` of this file, in the kernel
  // where it can; returns how many were copied (fewer only where `source` ends). Raises
  // FileError: one naming this file when it cannot take the bytes (full disk, quota).
  std::int64_t copyFrom(const File& source, std::int64_t from, std::int64_t length, std::int64_t offset);
  // Turns a position counted from the end into an absolute one; a position before the
  // start of the file raises FileError(badSeek), as seeking there would.
  std::int64_t fromEnd(std::int64_t distance) const;
  void truncate(std::int64_t length);
  void sync();
  // Closes the descriptor; path() stays, so that the file can be opened again by its name.
  void close();
  // Forgets the cached blocks and size: the next reads see what other descriptors (or
  // other programs) wrote since.
  void dropCache();

 private:
  static constexpr std::size_t kBlockSize = 4096;
  // A cached range of the file: the first `length` bytes hold what a read at `start`
  // returned. Kept inside the object: a load opens thousands of files, and two block
  // allocations per file cost more than the reads they save.
  struct Block {
    // The bytes are left unset and only the loaded ones are copied: a load constructs
    // and moves a File per file, and clearing or copying 8 KiB each time cost more than
    // the reads.
    Block() {}
    Block& operator=(const Block& other);
    bool loaded = false;
    std::int64_t start = 0;
    std::size_t length = 0;
    std::array<char, kBlockSize> bytes;
  };

  // Notes the file system, the mode and the size of a file just created.
  void takeStatus();
  // Opens `path` after a look at its type (no FIFO, socket or device is ever opened),
  // without any status of the open file yet; `named` receives that look.
  static File openRegular(const std::string& path, Mode mode, struct stat& named,
                          Listed listed = Listed::unknown);
  // Takes the status of the file just opened by openRegular; raises FileError (and closes
  // it) unless it is a regular file.
  void checkOpened(const struct stat& st);
  std::size_t readDirect(std::int64_t offset, void* buffer, std::size_t n) const;
  // The loaded head or tail block that holds [offset, offset + n), or null.
  const Block* blockFor(std::int64_t offset, std::size_t n) const;
  // Writes all n bytes at offset, without the bookkeeping of writeAt; raises FileError.
  void writeThrough(std::int64_t offset, const char* bytes, std::size_t n);
  // Brings the blocks and the size in step with a complete write of these bytes.
  void cacheWrite(std::int64_t offset, const void* buffer, std::size_t n);
  void takeIdentity(const struct stat& st) const;
  // Takes the flock of an open file unless this process holds it already.
  void lock();
  void unlock();

  int fd_ = -1;
  std::string path_;
  bool readOnly_ = false;
  dev_t device_ = 0;
  mutable mode_t mode_ = 0;
  mutable FileIdentity identity_;
  mutable timespec modified_{};
  bool locked_ = false;  // this object holds the file's flock
  std::pair<dev_t, ino_t> lockKey_{};  // the file the lock was taken for
  mutable std::int64_t size_ = 0;
  mutable bool sizeKnown_ = false;
  mutable Block head_;
  mutable Block tail_;
};

}  // namespace virelo
