// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "textcase/case_settings.h"
#include "textcase/case_steps.h"
#include "textcase/code_points.h"
#include "textcase/correct_case.h"
#include "textcase/word_list.h"

namespace virelo {
namespace {

struct Case {
  std::string input;
  std::string expected;
};

void ExpectCorrected(const std::vector<Case>& cases, const CaseSettings& settings = {}) {
  const CaseCorrector corrector(settings);
  for (const auto& c : cases) EXPECT_EQ(corrector.CorrectCase(c.input), c.expected) << "input: " << c.input;
}

TEST(CorrectCase, WorkedExamplesWithDefaultLists) {
  ExpectCorrected({
      {"the_beatles%20-%20let it be", "The Beatles - Let It Be"},
      {"MC HAMMER feat. DJ jazzy jeff", "MC Hammer feat. DJ Jazzy Jeff"},
      {"mcdonald's farm", "McDonald's Farm"},
      {"o'brien and the 3d band", "O'Brien and The 3D Band"},
      {"ub40 (live)", "UB40 (Live)"},
      {"and then", "And Then"},
  });
}

TEST(CorrectCase, EmptyAndBlankTextsBecomeEmpty) {
  ExpectCorrected({
      {"", ""},
      {"___", ""},
      {"%20%20", ""},
      {" _\t%20 \n", ""},
  });
}

TEST(CorrectCase, SpacesAndTabs) {
  ExpectCorrected({
      // Two spaces, a tab and two spaces collapse into one space.
      {"a  \t  b", "A B"},
      // A tab alone is neither symbol nor delimiter: one word, the b stays small.
      {"a\tb", "A\tb"},
      // White space after a tab that follows a letter still collapses from its first space.
      {"a\t  b", "A\t B"},
      {"  padded   words  ", "Padded Words"},
      // "_" becomes a space before "%20" is looked for, so "%2_0" is no encoded space.
      {"x%2_0y", "X%2 0Y"},
  });
}

TEST(CorrectCase, PrefixLowerAndUpperWords) {
  ExpectCorrected({
      {"mc", "MC"},              // no letter after the prefix, then an upper word
      {"mcgee", "McGee"},
      {"the mcgee", "The McGee"},
      {"vs", "Vs"},              // lower word, then the first letter of the text
      {"a VS b", "A vs B"},
      {"n'sync aka ll cool j", "N'Sync aka LL Cool J"},
      {"abba-abba", "ABBA-ABBA"},
      // A word only begins with a prefix when it is longer than the prefix.
      {"3d", "3D"},
      {"1st 2nd", "1St 2Nd"},    // digits are symbols
  });
}

TEST(CorrectCase, StepsOnOneWord) {
  const auto prefixes = CaseKeysOf(ReadWordList(kDefaultPrefixWords));
  CodePoints word = U"mcgee";
  ApplyPrefixWords(word, prefixes);
  EXPECT_EQ(word, U"mcGee");

  // A word in both lists ends in upper case.
  CaseSettings both;
  both.lowerWords = "vs";
  both.upperWords = "vs";
  ExpectCorrected({{"a vs b", "A VS B"}}, both);
}

TEST(CorrectCase, ListComparisonIgnoresLetterCase) {
  CaseSettings settings;
  settings.upperWords = "abba,Élan";
  settings.lowerWords = "THE,Σοφια";
  settings.prefixWords = "MAC";
  ExpectCorrected({
      {"abba the macdonald", "ABBA the MacDonald"},
      {"the élan", "The ÉLAN"},
      {"x ΣΟΦΙΑ", "X σοφια"},
  }, settings);
}

TEST(CorrectCase, EmptyPrefixEntryCapitalisesEveryWord) {
  CaseSettings settings;
  settings.caseSymbols = "";  // only the space is left as a symbol
  settings.prefixWords = "Mc,,O'";
  ExpectCorrected({{"a-b;c", "A-B;C"}}, settings);
  settings.prefixWords = "Mc,O'";
  ExpectCorrected({{"a-b;c", "A-b;c"}}, settings);
  // A cleared list holds no entries at all, so nothing is capitalised by it.
  settings.prefixWords = "";
  ExpectCorrected({{"a-b;c", "A-b;c"}}, settings);
}

TEST(CorrectCase, SymbolsSettingIsTrimmedAndKeepsTheSpace) {
  CaseSettings settings;
  settings.caseSymbols = "  #  ";
  ExpectCorrected({{"a#b c-d", "A#B C-d"}}, settings);
}

TEST(WordList, ReadingRule) {
  using List = std::vector<std::string>;
  EXPECT_EQ(ReadWordList("and,aka,vs,feat"), (List{"and", "aka", "vs", "feat"}));
  EXPECT_EQ(ReadWordList(",,a,,b,,"), (List{"a", "", "b"}));
  EXPECT_EQ(ReadWordList(" x , y z ,\tw "), (List{"x", "y z", "w"}));
  EXPECT_EQ(ReadWordList(", ,a"), (List{"", "a"}));
  EXPECT_EQ(ReadWordList("\u00A0élan\u3000"), (List{"élan"}));
  EXPECT_EQ(ReadWordList(""), List{});
  EXPECT_EQ(ReadWordList(",,,"), List{});
  EXPECT_EQ(ReadWordList(" , "), List{});
}

TEST(CaseSets, DefaultSymbolsAndDelimiters) {
  EXPECT_EQ(DecodeUtf8(kDefaultCaseSymbols).size(), 41u);
  EXPECT_EQ(DecodeUtf8(kWordDelimiters).size(), 32u);
  for (char c : std::string("'0123456789\t")) EXPECT_FALSE(IsWordDelimiter(static_cast<unsigned char>(c))) << c;
  for (char c : kWordDelimiters) EXPECT_NE(kDefaultCaseSymbols.find(c) == std::string_view::npos, c != ' ') << c;
}

TEST(SplitWords, AlternatesDelimiterRunsAndWords) {
  const auto parts = SplitWords(U"(a) b.");
  EXPECT_EQ(parts.delimiterRuns, (std::vector<CodePoints>{U"(", U") ", U"."}));
  EXPECT_EQ(parts.words, (std::vector<CodePoints>{U"a", U"b"}));
  EXPECT_EQ(JoinWords(parts), U"(a) b.");

  const auto plain = SplitWords(U"word");
  EXPECT_EQ(plain.delimiterRuns, std::vector<CodePoints>{U""});
  EXPECT_EQ(plain.words, std::vector<CodePoints>{U"word"});
}

TEST(CorrectCaseUnicode, LettersBeyondAscii) {
  ExpectCorrected({
      {"élan vital", "Élan Vital"},
      {"ÉLAN VITAL", "Élan Vital"},
      // Greek: a capital sigma that ends a word becomes the final sigma.
      {"ΟΔΟΣ ΣΟΦΙΑΣ", "Οδος Σοφιας"},
      {"ΆΣΜΑ-ΑΣΜΆΤΩΝ", "Άσμα-Ασμάτων"},
      {"москва-ЦЕНТР", "Москва-Центр"},
      {"DIE STRAßE", "Die Straße"},
      {"STRAẞE", "Straße"},
      {"ǆungla", "ǅungla"},  // a digraph gets its title-case form
      // Unicode white space is trimmed like the ASCII one.
      {"\u00A0\u3000élan\u2003", "Élan"},
  });
}

TEST(CorrectCaseUnicode, SharpSMatchesAndCapitalisesAsOneLetter) {
  CaseSettings settings;
  settings.upperWords = "STRAẞE";
  // The word matches without regard to case; "ß" becomes the capital "ẞ", one letter.
  ExpectCorrected({{"die straße", "Die STRAẞE"}}, settings);
  // An ID3v1 tag (ISO-8859-1) has no capital sharp s: the letter stays as it is.
  EXPECT_EQ(CaseCorrector(settings, kLatin1Characters).CorrectCase("die straße"), "Die STRAßE");
}

TEST(CorrectCaseUnicode, CombiningAccents) {
  CaseSettings settings;
  settings.lowerWords = "élan";  // precomposed
  ExpectCorrected({
      // "e" followed by a combining acute: the base letter is capitalised.
      {"e\u0301lan vital", "E\u0301lan Vital"},
      // The decomposed word matches the precomposed entry.
      {"la vie E\u0301LAN", "La Vie e\u0301lan"},
  }, settings);
  ExpectCorrected({
      // "c" with an accent is no "c": the prefix "Mc" does not apply.
      {"the mc\u0301donald", "The Mc\u0301donald"},
      {"the mćdonald", "The Mćdonald"},
  });
}

TEST(CorrectCaseUnicode, EmojiNextToDelimiters) {
  ExpectCorrected({
      {"🎵-hello 🎸world", "🎵-Hello 🎸world"},
      {"(🎵)live", "(🎵)Live"},
      {"👨‍👩‍👧 family_tour", "👨‍👩‍👧 Family Tour"},
  });
}

TEST(CorrectCaseUnicode, MalformedUtf8PassesThrough) {
  ExpectCorrected({
      {"\xff\xfe" "abc def", "\xff\xfe" "abc Def"},
      {"caf\xc3", "Caf\xc3"},
      {"a\xc3 b", "A\xc3 B"},
      {"a\xc0\xaf" "b", "A\xc0\xaf" "b"},     // an overlong "/" is no delimiter
      {"x\xed\xa0\x80y z", "X\xed\xa0\x80y Z"},  // an encoded surrogate
      {"\xe2\x82 mc", "\xe2\x82 MC"},
  });
}

TEST(CorrectCaseUnicode, ArbitraryBytesNeverBreakTheText) {
  std::mt19937 random(1234);
  std::uniform_int_distribution<int> byte(0, 255), length(0, 24);
  const CaseCorrector corrector;
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    for (int i = length(random); i > 0; --i) text.push_back(static_cast<char>(byte(random)));
    EXPECT_EQ(EncodeUtf8(DecodeUtf8(text)), text);
    const std::string corrected = corrector.CorrectCase(text);
    // Each malformed byte of the input is still there, in order.
    std::string rawIn, rawOut;
    for (char32_t c : DecodeUtf8(text))
      if (IsRawByte(c)) rawIn.push_back(static_cast<char>(c - kRawByteBase));
    for (char32_t c : DecodeUtf8(corrected))
      if (IsRawByte(c)) rawOut.push_back(static_cast<char>(c - kRawByteBase));
    EXPECT_EQ(rawOut, rawIn);
  }
}

TEST(CorrectCaseUnicode, Latin1LimitKeepsLettersWithoutLatin1Capital) {
  const CaseCorrector unicode;
  const CaseCorrector latin1(CaseSettings{}, kLatin1Characters);
  EXPECT_EQ(unicode.CorrectCase("ÿves µs àb"), "Ÿves Μs Àb");
  EXPECT_EQ(latin1.CorrectCase("ÿves µs àb"), "ÿves µs Àb");
}

}  // namespace
}  // namespace virelo
