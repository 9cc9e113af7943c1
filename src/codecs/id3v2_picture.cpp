// SPDX-License-Identifier: GPL-3.0-or-later
#include "codecs/id3v2_picture.h"

#include <taglib/attachedpictureframe.h>

#include "codecs/id3v2.h"
#include "codecs/id3v2_failure.h"
#include "codecs/id3v2_picture_frames.h"
#include "codecs/id3v2_stored_tag.h"
#include "platform/file_error.h"

namespace virelo {

// The picture bytes are copied by data pointer and size, so zero bytes inside the image are kept;
// the texts are converted to UTF-8.
ID3v2Picture PictureOfFrame(const TagLib::ID3v2::AttachedPictureFrame& frame) {
  ID3v2Picture picture;
  const TagLib::ByteVector data = frame.picture();
  picture.bytes.assign(data.data(), data.size());
  picture.mimeType = frame.mimeType().to8Bit(true);
  picture.type = static_cast<int>(frame.type());
  picture.description = frame.description().to8Bit(true);
  return picture;
}

std::vector<ID3v2Picture> PicturesOfTag(const TagLib::ID3v2::Tag& tag) {
  std::vector<ID3v2Picture> pictures;
  // An "APIC" frame that TagLib did not parse into an AttachedPictureFrame fails the cast and is
  // skipped rather than failing the whole read.
  for (const TagLib::ID3v2::Frame* frame : tag.frameList("APIC")) {
    if (const auto* picture = dynamic_cast<const TagLib::ID3v2::AttachedPictureFrame*>(frame))
      pictures.push_back(PictureOfFrame(*picture));
  }
  return pictures;
}

std::vector<ID3v2Picture> ReadID3v2Pictures(const File& file) {
  return GuardID3v2Work(file.path(), [&] {
    const std::int64_t fileSize = file.size();
    // The picture frames are among the frames a list row reads: no other frame is parsed.
    const StoredID3v2Tag stored =
        ReadStoredTag(file, fileSize, ReadTagHeader(file, fileSize), FrameChoice::recordFrames);
    // A file without a tag (no stored tag) gives an empty list.
    return stored.tag ? PicturesOfTag(*stored.tag) : std::vector<ID3v2Picture>();
  });
}

std::optional<ID3v2Picture> CoverOf(const std::vector<ID3v2Picture>& pictures) {
  // A front cover anywhere wins over earlier pictures: types {0, 3, 3} give the second picture;
  // types {4, 0} give the first.
  for (const ID3v2Picture& picture : pictures) {
    if (picture.type == kFrontCoverType) return picture;
  }
  if (pictures.empty()) return std::nullopt;
  return pictures.front();
}

std::optional<ID3v2Picture> ReadID3v2Cover(const std::string& path) {
  // The file is built empty and assigned inside the try, so that it outlives the block.
  File file;
  try {
    file = File(path, File::Mode::read);
  } catch (const FileError& e) {
    // Only a missing file means "no cover"; any other file error reaches the caller.
    if (e.cause() == FileCause::fileNotFound) return std::nullopt;
    throw;
  }
  return CoverOf(ReadID3v2Pictures(file));
}

}  // namespace virelo
