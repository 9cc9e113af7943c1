#pragma once

#include <sys/types.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace virelo {

// An open file descriptor that closes itself. Every read and write names its position,
// so no hidden file pointer is shared between callers. Failures raise FileError.
//
// A file opened for reading serves small reads near its start and its end from two
// blocks read once: the readers of a folder load (MPEG header, ID3v1.1 and ID3v2 tags,
// the tags behind the audio) all look there, so each file costs two reads instead of one
// per reader. Its size is taken once, when it is opened.
class File {
 public:
  enum class Mode { read, readWrite };

  File() = default;
  // Opens an existing file; never creates or truncates it.
  File(const std::string& path, Mode mode);
  ~File();
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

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
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }

  std::int64_t size() const;
  // Reads up to n bytes at offset; returns how many were read (fewer only at the end).
  std::size_t readAt(std::int64_t offset, void* buffer, std::size_t n) const;
  // Reads exactly n bytes at offset or raises FileError (endOfFile when the file is shorter).
  void readExactAt(std::int64_t offset, void* buffer, std::size_t n) const;
  // Writes all n bytes at offset or raises FileError.
  void writeAt(std::int64_t offset, const void* buffer, std::size_t n);
  // Turns a position counted from the end into an absolute one; a position before the
  // start of the file raises FileError(badSeek), as seeking there would.
  std::int64_t fromEnd(std::int64_t distance) const;
  void truncate(std::int64_t length);
  void sync();
  void close();

 private:
  static constexpr std::size_t kBlockSize = 4096;
  // A cached range of the file: the first `length` bytes hold what a read at `start`
  // returned. Kept inside the object: a load opens thousands of files, and two block
  // allocations per file cost more than the reads they save.
  struct Block {
    bool loaded = false;
    std::int64_t start = 0;
    std::size_t length = 0;
    std::array<char, kBlockSize> bytes;
  };

  // Notes the file system of a file just created.
  void takeDevice();
  std::size_t readDirect(std::int64_t offset, void* buffer, std::size_t n) const;
  // The loaded head or tail block that holds [offset, offset + n), or null.
  const Block* blockFor(std::int64_t offset, std::size_t n) const;

  int fd_ = -1;
  std::string path_;
  bool readOnly_ = false;
  dev_t device_ = 0;
  std::int64_t sizeAtOpen_ = 0;
  mutable Block head_;
  mutable Block tail_;
};

}  // namespace virelo
