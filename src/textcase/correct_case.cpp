// SPDX-License-Identifier: GPL-3.0-or-later
#include "textcase/correct_case.h"

#include "textcase/case_steps.h"
#include "textcase/word_list.h"

namespace virelo {

// Each word list is parsed and folded to keys once here, so CorrectCase does no list parsing per
// call.
CaseCorrector::CaseCorrector(const CaseSettings& settings, char32_t highest)
    : symbols_(CaseSymbolSet(settings.caseSymbols)),
      prefixKeys_(CaseKeysOf(ReadWordList(settings.prefixWords))),
      lowerKeys_(CaseKeysOf(ReadWordList(settings.lowerWords))),
      upperKeys_(CaseKeysOf(ReadWordList(settings.upperWords))),
      highest_(highest) {}

std::string CaseCorrector::CorrectCase(std::string_view input) const {
  if (input.empty()) return {};
  CodePoints text = DecodeUtf8(input);
  ReplaceSpaceCodes(text);
  TrimWhiteSpace(text);
  // Text of only white space, underscores or "%20" is empty after trimming and gives an empty
  // result, which also keeps the text[0] access below in range.
  if (text.empty()) return {};
  // Everything is lowered first, so only the later steps decide which letters are capitals.
  ToLowerText(text, highest_);
  CollapseSpaces(text);
  CapitaliseAfterSymbols(text, symbols_, highest_);

  WordsAndDelimiters parts = SplitWords(text);
  for (CodePoints& word : parts.words) {
    ApplyPrefixWords(word, prefixKeys_, highest_);
    ApplyLowerWords(word, lowerKeys_, highest_);
    // Last, so that a word in both lists ends in upper case.
    ApplyUpperWords(word, upperKeys_, highest_);
  }
  text = JoinWords(parts);

  // The first character is capitalised last, overriding a lower-list match for the opening word:
  // "feat. x" becomes "Feat. X".
  text[0] = ToTitleChar(text[0], highest_);
  return EncodeUtf8(text);
}

std::string CorrectCase(std::string_view text, const CaseSettings& settings) {
  return CaseCorrector(settings).CorrectCase(text);
}

}  // namespace virelo
