// SPDX-License-Identifier: GPL-3.0-or-later
#include "textcase/case_steps.h"

#include <algorithm>
#include <optional>

#include "textcase/case_settings.h"

namespace virelo {

namespace {

bool Contains(const CodePoints& set, char32_t c) { return set.find(c) != CodePoints::npos; }

bool IsListed(const CodePoints& word, const std::vector<CodePoints>& keys) {
  // The word is reduced to its case key, so it only matches keys built the same way by CaseKeysOf.
  const CodePoints key = CaseKey(word);
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The number of the word's characters that make up the prefix, when the word begins with
// it (compared without regard to case, at character boundaries).
std::optional<std::size_t> PrefixLength(const CodePoints& word, const CodePoints& prefixKey) {
  CodePoints key;
  std::size_t used = 0;
  while (key.size() < prefixKey.size() && used < word.size()) AppendCaseKey(key, word[used++]);
  if (key != prefixKey) return std::nullopt;
  // The count is of word characters, not key elements, so it indexes the word directly: "mcdonald"
  // against the key "mc" gives 2.
  return used;
}

}  // namespace

void ReplaceSpaceCodes(CodePoints& text) {
  std::replace(text.begin(), text.end(), U'_', U' ');
  static const CodePoints kEncodedSpace = U"%20";
  CodePoints replaced;
  replaced.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    // The scan steps past each match and copies into a new string, so "%%20" becomes "% ".
    if (text.compare(i, kEncodedSpace.size(), kEncodedSpace) == 0) {
      replaced.push_back(U' ');
      i += kEncodedSpace.size();
    } else {
      replaced.push_back(text[i++]);
    }
  }
  text = std::move(replaced);
}

void CollapseSpaces(CodePoints& text) {
  CodePoints collapsed;
  collapsed.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    collapsed.push_back(text[i]);
    // Only a space starts a collapse, and all white space after it is skipped: " \t x" becomes "
    // x", while "\t  x" becomes "\t x".
    if (text[i++] != U' ') continue;
    while (i < text.size() && IsWhiteSpace(text[i])) ++i;
  }
  text = std::move(collapsed);
}

CodePoints CaseSymbolSet(const std::string& setting) {
  CodePoints symbols = DecodeUtf8(setting);
  TrimWhiteSpace(symbols);
  // The space is added after trimming, so a setting of only white space still yields a set that
  // holds the space.
  symbols.push_back(U' ');
  return symbols;
}

void CapitaliseAfterSymbols(CodePoints& text, const CodePoints& symbols, char32_t highest) {
  // Stops one short of the end, since the last character has nothing after it; the first character
  // is never changed here.
  for (std::size_t i = 0; i + 1 < text.size(); ++i)
    if (Contains(symbols, text[i])) text[i + 1] = ToTitleChar(text[i + 1], highest);
}

bool IsWordDelimiter(char32_t c) {
  // Only ASCII characters can be delimiters, so other punctuation and raw bytes stay inside words.
  return c < 0x80 && kWordDelimiters.find(static_cast<char>(c)) != std::string_view::npos;
}

WordsAndDelimiters SplitWords(const CodePoints& text) {
  WordsAndDelimiters parts;
  std::size_t i = 0;
  while (true) {
    const std::size_t runStart = i;
    while (i < text.size() && IsWordDelimiter(text[i])) ++i;
    // The run is pushed even when empty, so the run list always leads: "a b" gives the runs "" and
    // " " and the words "a" and "b", and the empty text gives one empty run.
    parts.delimiterRuns.push_back(text.substr(runStart, i - runStart));
    if (i == text.size()) break;
    const std::size_t wordStart = i;
    while (i < text.size() && !IsWordDelimiter(text[i])) ++i;
    parts.words.push_back(text.substr(wordStart, i - wordStart));
    if (i == text.size()) break;
  }
  return parts;
}

CodePoints JoinWords(const WordsAndDelimiters& parts) {
  CodePoints text;
  // Runs to the longer list, so a trailing delimiter run after the last word is kept.
  for (std::size_t i = 0; i < parts.delimiterRuns.size() || i < parts.words.size(); ++i) {
    if (i < parts.delimiterRuns.size()) text += parts.delimiterRuns[i];
    if (i < parts.words.size()) text += parts.words[i];
  }
  return text;
}

std::vector<CodePoints> CaseKeysOf(const std::vector<std::string>& entries) {
  std::vector<CodePoints> keys;
  keys.reserve(entries.size());
  for (const auto& entry : entries) keys.push_back(CaseKey(DecodeUtf8(entry)));
  return keys;
}

void ApplyPrefixWords(CodePoints& word, const std::vector<CodePoints>& prefixKeys, char32_t highest) {
  for (const auto& prefixKey : prefixKeys) {
    const auto length = PrefixLength(word, prefixKey);
    // A word no longer than the prefix is left alone, so "mc" by itself is not changed.
    if (!length || *length >= word.size()) continue;
    // An accent right after the prefix belongs to its last letter: "mć" is not "mc".
    if (IsCombiningMark(word[*length])) continue;
    // Every matching prefix is applied in turn, so prefixes sharing a start may each capitalise a
    // different letter.
    word[*length] = ToTitleChar(word[*length], highest);
  }
}

void ApplyLowerWords(CodePoints& word, const std::vector<CodePoints>& lowerKeys, char32_t highest) {
  if (IsListed(word, lowerKeys)) ToLowerText(word, highest);
}

void ApplyUpperWords(CodePoints& word, const std::vector<CodePoints>& upperKeys, char32_t highest) {
  if (IsListed(word, upperKeys)) ToUpperText(word, highest);
}

}  // namespace virelo
