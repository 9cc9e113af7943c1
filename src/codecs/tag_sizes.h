// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "platform/file.h"

namespace virelo {

// The number of bytes the ID3v2 tag occupies in front of the audio data: header, body and
// footer of a tag at the start of the file; 0 when the file does not begin with a tag or
// cannot be read. A tag whose claimed size lies beyond the end of the file counts only up
// to the end of the file.
std::int64_t GetPrependedTagSize(const std::string& path);
std::int64_t GetPrependedTagSize(const File& file, std::int64_t fileSize);
// The size the header of an ID3v2 tag at the start of the file declares, header, body and
// footer, also when it reaches past the end of the file; 0 as above.
std::int64_t DeclaredPrependedTagSize(const File& file);
// The same for the ten bytes where a tag header would stand.
std::int64_t DeclaredTagSize(const std::uint8_t (&header)[10]);

}  // namespace virelo
