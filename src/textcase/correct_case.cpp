// SPDX-License-Identifier: GPL-3.0-or-later
#include "textcase/correct_case.h"

#include "textcase/case_steps.h"
#include "textcase/word_list.h"

namespace virelo {

CCaseCorrector::CCaseCorrector(const CaseSettings& settings, char32_t highest)
    : m_symbols(CaseSymbolSet(settings.szCaseSymbols)),
      m_prefixKeys(CaseKeysOf(ReadWordList(settings.szPrefixWords))),
      m_lowerKeys(CaseKeysOf(ReadWordList(settings.szLowerWords))),
      m_upperKeys(CaseKeysOf(ReadWordList(settings.szUpperWords))),
      m_highest(highest) {}

std::string CCaseCorrector::CorrectCase(std::string_view input) const {
  if (input.empty()) return {};
  CodePoints text = DecodeUtf8(input);
  ReplaceSpaceCodes(text);
  TrimWhiteSpace(text);
  if (text.empty()) return {};
  ToLowerText(text, m_highest);
  CollapseSpaces(text);
  CapitaliseAfterSymbols(text, m_symbols, m_highest);

  WordsAndDelimiters parts = SplitWords(text);
  for (CodePoints& word : parts.words) {
    ApplyPrefixWords(word, m_prefixKeys, m_highest);
    ApplyLowerWords(word, m_lowerKeys, m_highest);
    // Last, so that a word in both lists ends in upper case.
    ApplyUpperWords(word, m_upperKeys, m_highest);
  }
  text = JoinWords(parts);

  text[0] = ToTitleChar(text[0], m_highest);
  return EncodeUtf8(text);
}

std::string CorrectCase(std::string_view text, const CaseSettings& settings) {
  return CCaseCorrector(settings).CorrectCase(text);
}

}  // namespace virelo
