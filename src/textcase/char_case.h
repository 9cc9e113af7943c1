// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "textcase/code_points.h"

namespace virelo {

// The characters a case change may produce. A change whose result lies above the limit is
// not made and the character stays as it was: an ID3v1 tag stores ISO-8859-1, where the
// capital of "ÿ" or "µ" does not exist and would otherwise be written as "?".
inline constexpr char32_t kAnyCharacter = 0x10FFFF;
inline constexpr char32_t kLatin1Characters = 0xFF;

// Unicode white space (tabs, line breaks, the space, the no-break space and the other
// space separators).
bool IsWhiteSpace(char32_t c);
// A combining mark belongs to the letter before it (an accent written after "e").
bool IsCombiningMark(char32_t c);

// Unicode simple (one-to-one) case mappings. Title case is what a word's first letter
// gets; for most letters it equals upper case.
char32_t ToLowerChar(char32_t c, char32_t highest = kAnyCharacter);
char32_t ToUpperChar(char32_t c, char32_t highest = kAnyCharacter);
char32_t ToTitleChar(char32_t c, char32_t highest = kAnyCharacter);

// Lower case of a whole text; a capital sigma that ends a word becomes the final "ς".
void ToLowerText(CodePoints& text, char32_t highest = kAnyCharacter);
void ToUpperText(CodePoints& text, char32_t highest = kAnyCharacter);

// Removes leading and trailing white space.
void TrimWhiteSpace(CodePoints& text);

// The form in which texts are compared without regard to letter case: every character
// canonically decomposed and case-folded, so that "É", "é" and "e" + combining acute
// compare equal, and so do "Σ", "σ" and "ς".
void AppendCaseKey(CodePoints& key, char32_t c);
CodePoints CaseKey(const CodePoints& text);

}  // namespace virelo
