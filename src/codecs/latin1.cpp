// SPDX-License-Identifier: GPL-3.0-or-later
#include "codecs/latin1.h"

#include <cstdint>
#include <cstring>

namespace virelo {
namespace {

// The ISO-8859-1 letters that Unicode also spells as an ASCII letter followed by one
// combining accent: per accent, the base letters and, at the same index, the letter they
// form together.
struct Composition {
  char32_t accent;
  const char* bases;
  const char* letters;
};
constexpr Composition kCompositions[] = {
    {0x0300, "AEIOUaeiou",
     "\xC0\xC8\xCC\xD2\xD9\xE0\xE8\xEC\xF2\xF9"},
    {0x0301, "AEIOUYaeiouy",
     "\xC1\xC9\xCD\xD3\xDA\xDD\xE1\xE9\xED\xF3\xFA\xFD"},
    {0x0302, "AEIOUaeiou",
     "\xC2\xCA\xCE\xD4\xDB\xE2\xEA\xEE\xF4\xFB"},
    {0x0303, "ANOano",
     "\xC3\xD1\xD5\xE3\xF1\xF5"},
    {0x0308, "AEIOUaeiouy",
     "\xC4\xCB\xCF\xD6\xDC\xE4\xEB\xEF\xF6\xFC\xFF"},
    {0x030A, "Aa",
     "\xC5\xE5"},
    {0x0327, "Cc",
     "\xC7\xE7"},
};

// The ISO-8859-1 letter of base + accent, or -1 when the pair has none.
int ComposeLatin1(unsigned char base, char32_t accent) {
  if (base == 0) return -1;
  for (const Composition& c : kCompositions) {
    if (c.accent != accent) continue;
    const char* at = std::strchr(c.bases, base);
    if (at == nullptr) return -1;
    return static_cast<unsigned char>(c.letters[at - c.bases]);
  }
  return -1;
}

constexpr char32_t kMalformed = 0xFFFFFFFF;

// Decodes the UTF-8 character at text[i] and advances i past it. A malformed sequence
// yields kMalformed and advances past its longest well-formed beginning (at least one
// byte), so that one broken character counts as one.
char32_t DecodeUtf8(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  int follow = 0;
  char32_t cp = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the first continuation byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    follow = 1, cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    follow = 2, cp = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    follow = 3, cp = lead & 0x07;
    if (lead == 0xF0) low = 0x90;   // no overlong forms
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return kMalformed;
  }
  for (int k = 0; k < follow; ++k) {
    if (i >= text.size()) return kMalformed;
    const auto next = static_cast<unsigned char>(text[i]);
    if (next < low || next > high) return kMalformed;
    low = 0x80, high = 0xBF;
    cp = (cp << 6) | (next & 0x3F);
    ++i;
  }
  return cp;
}

}  // namespace

std::string Latin1ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x80) {
      out += ch;
    } else {
      out += static_cast<char>(0xC0 | (b >> 6));
      out += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return out;
}

std::string Utf8ToLatin1(std::string_view utf8) {
  std::string unheld;
  return Utf8ToLatin1(utf8, unheld);
}

std::string Utf8ToLatin1(std::string_view utf8, std::string& unheld) {
  std::string out;
  out.reserve(utf8.size());
  bool lastIsPlainBase = false;  // the last byte written came from an ASCII character
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t start = i;
    const char32_t cp = DecodeUtf8(utf8, i);
    if (cp <= 0xFF) {
      out += static_cast<char>(cp);
      lastIsPlainBase = cp < 0x80;
      continue;
    }
    if (lastIsPlainBase && cp != kMalformed) {
      if (const int letter = ComposeLatin1(static_cast<unsigned char>(out.back()), cp); letter >= 0) {
        out.back() = static_cast<char>(letter);
        lastIsPlainBase = false;
        continue;
      }
    }
    out += '?';
    unheld += cp == kMalformed ? std::string_view("\xEF\xBF\xBD") : utf8.substr(start, i - start);
    lastIsPlainBase = false;
  }
  return out;
}

}  // namespace virelo
