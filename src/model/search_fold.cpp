// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/search_fold.h"

#include <utf8proc.h>

#include "codecs/utf8_append.h"

namespace virelo {

namespace {

// Full case folding with the marks stripped from the canonical and compatibility
// decompositions of one code point.
constexpr auto kFoldOptions = static_cast<utf8proc_option_t>(UTF8PROC_CASEFOLD | UTF8PROC_DECOMPOSE |
                                                             UTF8PROC_COMPAT | UTF8PROC_STRIPMARK);

void AppendFoldedCodePoint(std::string& out, utf8proc_int32_t cp) {
  utf8proc_int32_t parts[16];
  int boundClass = 0;
  const utf8proc_ssize_t n = utf8proc_decompose_char(cp, parts, 16, kFoldOptions, &boundClass);
  if (n < 0 || n > 16) {
    AppendUtf8(out, static_cast<char32_t>(cp));
    return;
  }
  for (utf8proc_ssize_t k = 0; k < n; ++k) AppendUtf8(out, static_cast<char32_t>(parts[k]));
}

}  // namespace

std::string SearchFolded(std::string_view text) {
  std::string folded;
  folded.reserve(text.size());
  AppendSearchFolded(folded, text);
  return folded;
}

// Appends a run of ASCII characters, lower-cased, in one go.
void AppendAsciiLower(std::string& out, std::string_view run) {
  const size_t at = out.size();
  out.append(run);
  for (size_t k = at; k < out.size(); ++k) {
    const char c = out[k];
    if (c >= 'A' && c <= 'Z') out[k] = static_cast<char>(c + 32);
  }
}

void AppendSearchFolded(std::string& out, std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    size_t ascii = i;
    while (ascii < text.size() && static_cast<unsigned char>(text[ascii]) < 0x80) ++ascii;
    if (ascii > i) {
      AppendAsciiLower(out, text.substr(i, ascii - i));
      i = ascii;
      continue;
    }
    const auto c = static_cast<unsigned char>(text[i]);
    utf8proc_int32_t cp = 0;
    const auto n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + i),
                                    static_cast<utf8proc_ssize_t>(text.size() - i), &cp);
    if (n <= 0) {
      // A stray byte stands for a code point above Unicode's, as the sort keys write it.
      AppendUtf8(out, static_cast<char32_t>(0x110000 + c));
      ++i;
      continue;
    }
    i += static_cast<size_t>(n);
    AppendFoldedCodePoint(out, cp);
  }
}

}  // namespace virelo
