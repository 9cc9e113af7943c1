// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace virelo {

// The preference "ID3v1 text encoding": the code page in which ID3v1 and Lyrics3 tags
// hold their texts (codecs/code_page.h). Any name glibc's iconv knows is taken; the window
// offers the common ones.
struct ID3v1EncodingChoice {
  std::string_view name;     // the iconv name, as the settings file stores it
  std::string_view caption;  // what the window shows: "Windows-1251 (Cyrillic)"
};

// The code pages the window offers, ISO-8859-1 first.
std::span<const ID3v1EncodingChoice> OfferedID3v1Encodings();

// Makes `name` the code page of every ID3v1 and Lyrics3 text read and written from now on.
// Returns "" when done, or the reason why not (iconv does not know the name, or it is no
// code page an ID3v1 tag can hold: see CodePage::Named); the code page in use then stays.
std::string UseID3v1Encoding(std::string_view name);

}  // namespace virelo
