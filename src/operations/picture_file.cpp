// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/picture_file.h"

#include <algorithm>
#include <cctype>

#include "platform/file.h"
#include "platform/file_refused.h"

namespace virelo {

namespace {

// Explicit lengths make each view hold exactly its signature bytes, which PictureFormatOf compares
// as prefixes.
constexpr std::string_view kJpegStart("\xFF\xD8\xFF", 3);
constexpr std::string_view kPngStart("\x89PNG\r\n\x1A\n", 8);

std::string Lower(std::string text) {
  // Each char goes through unsigned char, since std::tolower is undefined for negative values
  // other than EOF.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

PictureFormat PictureFormatOf(std::string_view bytes) {
  // substr clamps to the input, so a shorter or empty input gives a shorter prefix that cannot
  // match and ends as unknown.
  if (bytes.substr(0, kJpegStart.size()) == kJpegStart) return PictureFormat::jpeg;
  if (bytes.substr(0, kPngStart.size()) == kPngStart) return PictureFormat::png;
  return PictureFormat::unknown;
}

ID3v2Picture ReadPictureFile(const std::string& path) {
  const File file(path, File::Mode::read);
  const std::int64_t size = file.size();
  // The size is checked before the buffer is allocated, so a refused file is never read; an empty
  // file passes here but fails the format check below.
  if (size > kMaxPictureBytes) throw FileRefused(std::string(kPictureTooLargeMessage));
  ID3v2Picture picture;
  picture.bytes.resize(static_cast<std::size_t>(size));
  if (size > 0) file.readExactAt(0, picture.bytes.data(), picture.bytes.size());
  switch (PictureFormatOf(picture.bytes)) {
    case PictureFormat::jpeg: picture.mimeType = "image/jpeg"; break;
    case PictureFormat::png: picture.mimeType = "image/png"; break;
    case PictureFormat::unknown: throw FileRefused(std::string(kNotJpegOrPngMessage));
  }
  picture.type = kFrontCoverType;
  return picture;
}

std::string PictureFileExtension(const ID3v2Picture& picture) {
  switch (PictureFormatOf(picture.bytes)) {
    case PictureFormat::jpeg: return ".jpg";
    case PictureFormat::png: return ".png";
    case PictureFormat::unknown: break;
  }
  // The bytes take precedence over the stored type, and the type is compared in lower case, so
  // "IMAGE/PNG" still gives ".png".
  const std::string mime = Lower(picture.mimeType);
  if (mime == "image/jpeg" || mime == "image/jpg" || mime == "jpg") return ".jpg";
  if (mime == "image/png" || mime == "png") return ".png";
  return {};
}

}  // namespace virelo
