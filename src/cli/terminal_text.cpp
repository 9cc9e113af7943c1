// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/terminal_text.h"

#include <algorithm>
#include <cstdio>

namespace virelo::cli {

namespace {

std::string Escape(const char* format, unsigned value) {
  char escaped[8];
  std::snprintf(escaped, sizeof escaped, format, value);
  return escaped;
}

// The length of the valid UTF-8 character at the front of `text` and its code point, or
// 0 when the bytes there are no valid character (stray continuation, overlong form,
// surrogate, beyond U+10FFFF, cut short).
std::size_t Utf8Character(std::string_view text, unsigned& codePoint) {
  // Bytes are read as unsigned so that lead bytes of 0x80 and above compare as intended.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned lead = byte(0);
  std::size_t length = 0;
  unsigned minimum = 0;
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    // Example: C3 A9 gives 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 = 0xE9, at least 0x80, so the
    // length is 2.
    length = 2, minimum = 0x80, codePoint = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, minimum = 0x800, codePoint = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, minimum = 0x10000, codePoint = lead & 0x07;
  } else {
    // A stray continuation byte (0x80..0xBF) or a byte from 0xF8 up cannot start a character.
    return 0;
  }
  // A character cut short at the end of the text is invalid.
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    // Each following byte must be of the form 10xxxxxx and adds six bits.
    if ((byte(i) & 0xC0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (byte(i) & 0x3F);
  }
  const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  // An overlong form such as C0 80 decodes to 0, below the minimum of 0x80, and F4 90 80 80
  // decodes past 0x10FFFF; both are rejected.
  if (codePoint < minimum || codePoint > 0x10FFFF || surrogate) return 0;
  return length;
}

bool IsLineSeparator(unsigned codePoint) { return codePoint == 0x2028 || codePoint == 0x2029; }

}  // namespace

std::string ForTerminal(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  while (!text.empty()) {
    unsigned codePoint = 0;
    const std::size_t length = Utf8Character(text, codePoint);
    if (length == 0) {
      // An invalid byte is escaped alone, and the next byte is tried as a new start.
      shown += Escape("\\x%02X", static_cast<unsigned char>(text.front()));
      text.remove_prefix(1);
      continue;
    }
    if (codePoint < 0x20 || codePoint == 0x7F) {
      shown += Escape("\\x%02X", codePoint);
    } else if (codePoint >= 0x80 && codePoint <= 0x9F) {
      shown += Escape("\\u%04X", codePoint);
    } else {
      // A valid character is copied with all of its bytes.
      shown.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  return shown;
}

void AppendListField(std::string& out, std::string_view text) {
  // Most fields are plain ASCII text with nothing to escape.
  const auto plain = [](char c) { return c >= 0x20 && c < 0x7F && c != '\\'; };
  // The fast path: when no byte needs escaping, the field is appended unchanged.
  if (std::all_of(text.begin(), text.end(), plain)) {
    out.append(text);
    return;
  }
  while (!text.empty()) {
    unsigned codePoint = 0;
    const std::size_t length = Utf8Character(text, codePoint);
    if (length == 0) {
      out += Escape("\\x%02X", static_cast<unsigned char>(text.front()));
      text.remove_prefix(1);
      continue;
    }
    switch (codePoint) {
      // Doubling the backslash keeps a literal backslash in the text distinct from the start of an
      // escape.
      case '\\': out += "\\\\"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default:
        if (codePoint < 0x20 || codePoint == 0x7F) {
          out += Escape("\\x%02X", codePoint);
        } else if ((codePoint >= 0x80 && codePoint <= 0x9F) || IsLineSeparator(codePoint)) {
          out += Escape("\\u%04X", codePoint);
        } else {
          out.append(text.substr(0, length));
        }
    }
    text.remove_prefix(length);
  }
}

}  // namespace virelo::cli
