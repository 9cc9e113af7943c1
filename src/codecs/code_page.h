// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace virelo {

// An 8-bit or multi-byte code page in which ID3v1 and Lyrics3 tags store their texts, as
// the tagger of the user's country wrote them (Windows-1251 in Russia, Shift-JIS in Japan).
// Inside the program every text is UTF-8; a CodePage converts between the two with glibc's
// iconv. ISO-8859-1, the code page of the ID3v1 tag's own definition, needs no iconv.
class CodePage {
 public:
  // ISO-8859-1.
  CodePage();

  // The code page iconv knows by `name` (any letter case, "windows-1251", "CP1251",
  // "SHIFT_JIS"), or none when iconv does not know it or it cannot serve an ID3v1 tag: the
  // tag's zero padding and its "TAG" marker need ASCII letters, digits and the space to be
  // one byte each, as they are in every 8-bit and East Asian multi-byte code page, and not
  // in UTF-16 or EBCDIC. A name with iconv's "//" suffixes is not taken.
  static std::optional<CodePage> Named(std::string_view name);

  // The name as it was given (ISO-8859-1 for the default).
  const std::string& name() const { return name_; }
  bool isLatin1() const { return handles_ == nullptr; }

  // The code page's bytes as UTF-8. A byte sequence the code page does not define (or a
  // multi-byte character cut off at the end) reads as U+FFFD, so that nothing is dropped
  // silently.
  std::string Decode(std::string_view bytes) const;

  // UTF-8 as the code page's bytes, at most `width` bytes: the text ends before the first
  // character that would not fit whole, so a multi-byte character is never cut in half.
  // A character the code page cannot hold (or a malformed UTF-8 sequence) becomes "?".
  // In ISO-8859-1 an ASCII letter followed by a combining accent becomes the one letter
  // they form (Utf8ToLatin1).
  struct Encoded {
    std::string bytes;
    std::string unheld;  // the characters that became "?", as UTF-8, in their order
  };
  Encoded Encode(std::string_view utf8, std::size_t width = std::string_view::npos) const;

 private:
  struct Handles;
  std::string name_;
  std::shared_ptr<Handles> handles_;  // iconv's conversions both ways; none for ISO-8859-1
};

// The code page of the ID3v1 and Lyrics3 texts this program reads and writes, ISO-8859-1
// until the settings or the command line choose another. One per process, as every list
// row and every write of a run must use the same.
CodePage ID3v1CodePage();
void SetID3v1CodePage(const CodePage& page);

}  // namespace virelo
