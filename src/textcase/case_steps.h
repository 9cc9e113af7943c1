// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "textcase/char_case.h"
#include "textcase/code_points.h"

namespace virelo {

// The steps of case correction, each on decoded text (one element per character).
// Word list entries are given as their comparison keys (CaseKeysOf).

// A text cut into words and the delimiter runs around them, alternating from the start:
// delimiterRuns[0] (possibly empty), words[0], delimiterRuns[1], words[1], ...
// A text that ends with delimiters has one delimiter run more than it has words.
struct WordsAndDelimiters {
  std::vector<CodePoints> delimiterRuns;
  std::vector<CodePoints> words;
};

// Replaces every "_" by a space, then every "%20" by a space.
void ReplaceSpaceCodes(CodePoints& text);

// Every space followed by white space becomes a single space; white space that does
// not follow a space (a tab at the start of a gap) stays.
void CollapseSpaces(CodePoints& text);

// The set of characters after which a letter is capitalised: the "casesymbols" setting
// without leading and trailing white space, and the space.
CodePoints CaseSymbolSet(const std::string& setting);

// Each character that follows one of the symbols becomes a capital.
void CapitaliseAfterSymbols(CodePoints& text, const CodePoints& symbols, char32_t highest = kAnyCharacter);

// Words are maximal runs of characters that are not word delimiters.
bool IsWordDelimiter(char32_t c);
WordsAndDelimiters SplitWords(const CodePoints& text);
CodePoints JoinWords(const WordsAndDelimiters& parts);

// The comparison keys of word list entries, in list order.
std::vector<CodePoints> CaseKeysOf(const std::vector<std::string>& entries);

// For each prefix in list order: when the word is longer than the prefix and begins with
// it, the letter after the prefix becomes a capital. (An empty prefix thus capitalises
// every word's first letter.) A prefix that ends inside an accented letter does not match.
void ApplyPrefixWords(CodePoints& word, const std::vector<CodePoints>& prefixKeys,
                      char32_t highest = kAnyCharacter);
// A word equal to an entry becomes all lower case.
void ApplyLowerWords(CodePoints& word, const std::vector<CodePoints>& lowerKeys,
                     char32_t highest = kAnyCharacter);
// A word equal to an entry becomes all upper case.
void ApplyUpperWords(CodePoints& word, const std::vector<CodePoints>& upperKeys,
                     char32_t highest = kAnyCharacter);

}  // namespace virelo
