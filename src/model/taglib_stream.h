#pragma once

#include <taglib/tbytevector.h>
#include <taglib/tfile.h>
#include <taglib/tiostream.h>

#include <cstdint>
#include <exception>

#include "platform/file.h"

namespace virelo {

// Lets TagLib read from one of our open files without opening it itself. The stream shows
// TagLib only the first `length` bytes of the file (for example just the ID3v2 tag), so a
// size field that points beyond that window can never make it read or allocate more.
// Bytes already read by the caller can be handed over as `head` and are not read again.
// The stream is read-only: TagLib's write calls do nothing (nothing here ever saves).
class TagLibFileStream final : public TagLib::IOStream {
 public:
  TagLibFileStream(const File& file, std::int64_t length, TagLib::ByteVector head = {});

  TagLib::FileName name() const override { return file_.path().c_str(); }
  TagLib::ByteVector readBlock(unsigned long length) override;
  void writeBlock(const TagLib::ByteVector&) override {}
  void insert(const TagLib::ByteVector&, unsigned long, unsigned long) override {}
  void removeBlock(unsigned long, unsigned long) override {}
  bool readOnly() const override { return true; }
  bool isOpen() const override { return file_.isOpen(); }
  void seek(long offset, Position p = Beginning) override;
  long tell() const override { return static_cast<long>(position_); }
  long length() override { return static_cast<long>(length_); }
  void truncate(long) override {}

  // TagLib does not expect a stream to throw, so a read failure is kept here and ends the
  // stream instead; the caller raises it again once TagLib has returned.
  void RethrowReadError() const;

 private:
  const File& file_;
  std::int64_t length_;
  std::int64_t position_ = 0;
  TagLib::ByteVector head_;
  std::exception_ptr readError_;
};

// The smallest TagLib file: it only carries a stream, so that a TagLib tag object can
// parse itself from it. It has no tag or audio properties of its own and never saves.
class TagLibStreamFile final : public TagLib::File {
 public:
  explicit TagLibStreamFile(TagLib::IOStream* stream) : TagLib::File(stream) {}
  TagLib::Tag* tag() const override { return nullptr; }
  TagLib::AudioProperties* audioProperties() const override { return nullptr; }
  bool save() override { return false; }
};

}  // namespace virelo
