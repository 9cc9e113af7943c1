// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "codecs/id3v2_picture.h"

namespace virelo {

// The largest picture file taken as a cover: larger ones would bloat every file of a
// batch, and few players show them.
inline constexpr std::int64_t kMaxPictureBytes = 16 * 1024 * 1024;

inline constexpr std::string_view kNotJpegOrPngMessage = "The picture must be a JPEG or PNG file";
inline constexpr std::string_view kPictureTooLargeMessage = "The picture is larger than 16 MiB";

// What a picture's first bytes say it is: JPEG (FF D8 FF) or PNG (89 50 4E 47 0D 0A 1A 0A).
enum class PictureFormat { unknown, jpeg, png };
PictureFormat PictureFormatOf(std::string_view bytes);

// A picture file read to become a front cover: its bytes as they are, the MIME type of
// their format, type 3, no description. Raises FileRefused with kNotJpegOrPngMessage or
// kPictureTooLargeMessage for a file that is not taken (nothing is read beyond its
// size then), FileError when it cannot be read.
ID3v2Picture ReadPictureFile(const std::string& path);

// The file ending a picture is extracted with: ".jpg" or ".png", by its bytes, else by its
// MIME type; empty for any other picture.
std::string PictureFileExtension(const ID3v2Picture& picture);

}  // namespace virelo
