#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace virelo {

// An open file descriptor that closes itself. Every read and write names its position,
// so no hidden file pointer is shared between callers. Failures raise FileError.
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

  bool isOpen() const { return fd_ >= 0; }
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
  int fd_ = -1;
  std::string path_;
};

}  // namespace virelo
