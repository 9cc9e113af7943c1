// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/text_compare.h"

#include <utf8proc.h>

#include "codecs/utf8_append.h"

namespace virelo {

namespace {

// The next code point of s at i, case-folded; an invalid byte stands for itself
// (offset into a private range so that it never equals a real character).
utf8proc_int32_t NextFolded(std::string_view s, size_t& i) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) {
    ++i;
    return (c >= 'A' && c <= 'Z') ? c + 32 : c;
  }
  utf8proc_int32_t cp = 0;
  const auto n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(s.data() + i),
                                  static_cast<utf8proc_ssize_t>(s.size() - i), &cp);
  if (n <= 0) {
    ++i;
    return 0x110000 + c;
  }
  i += static_cast<size_t>(n);
  // Simple folding: one code point to one (lower case of the upper case).
  return utf8proc_tolower(utf8proc_toupper(cp));
}

}  // namespace

std::string FoldedText(std::string_view s) {
  std::string folded;
  folded.reserve(s.size());
  AppendFolded(folded, s);
  return folded;
}

void AppendFolded(std::string& out, std::string_view s) {
  for (size_t i = 0; i < s.size();) AppendUtf8(out, static_cast<char32_t>(NextFolded(s, i)));
}

int CompareNoCase(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const auto x = NextFolded(a, i);
    const auto y = NextFolded(b, j);
    if (x != y) return x < y ? -1 : 1;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

}  // namespace virelo
