// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace virelo {

// ISO-8859-1 bytes (as stored in ID3v1 tags) to UTF-8: every byte is the code point of the
// same number.
std::string Latin1ToUtf8(std::string_view bytes);

// UTF-8 to ISO-8859-1, one byte per character. A character ISO-8859-1 cannot hold becomes
// "?", and so does each malformed UTF-8 sequence. A letter written as an ASCII letter and a
// combining accent (as macOS names files) becomes the single ISO-8859-1 letter it stands for.
std::string Utf8ToLatin1(std::string_view utf8);
// The same, adding each character that became "?" to `unheld` (a malformed sequence as
// U+FFFD).
std::string Utf8ToLatin1(std::string_view utf8, std::string& unheld);

}  // namespace virelo
