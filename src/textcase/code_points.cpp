// SPDX-License-Identifier: GPL-3.0-or-later
#include "textcase/code_points.h"

#include <utf8proc.h>

namespace virelo {

CodePoints DecodeUtf8(std::string_view text) {
  CodePoints decoded;
  decoded.reserve(text.size());
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  std::size_t i = 0;
  while (i < text.size()) {
    // ASCII bytes are copied directly, without a library call.
    if (bytes[i] < 0x80) {
      decoded.push_back(bytes[i++]);
      continue;
    }
    utf8proc_int32_t c = 0;
    // utf8proc_iterate is given only the bytes that remain, and returns the length of one valid
    // character or a negative error.
    const auto length = utf8proc_iterate(bytes + i, static_cast<utf8proc_ssize_t>(text.size() - i), &c);
    if (length <= 0) {
      // Not a character: keep this one byte and try again at the next.
      decoded.push_back(kRawByteBase + bytes[i++]);
      continue;
    }
    decoded.push_back(static_cast<char32_t>(c));
    // Advances past the whole sequence, so a multi-byte character becomes one element.
    i += static_cast<std::size_t>(length);
  }
  return decoded;
}

std::string EncodeUtf8(const CodePoints& text) {
  std::string encoded;
  // The element count is only a lower bound, since non-ASCII characters take more than one byte.
  encoded.reserve(text.size());
  utf8proc_uint8_t buffer[4];
  for (char32_t c : text) {
    if (IsRawByte(c)) {
      // Subtracting the base restores the exact original byte, so malformed input survives
      // decoding and encoding.
      encoded.push_back(static_cast<char>(c - kRawByteBase));
      continue;
    }
    const auto length = utf8proc_encode_char(static_cast<utf8proc_int32_t>(c), buffer);
    encoded.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
  }
  return encoded;
}

}  // namespace virelo
