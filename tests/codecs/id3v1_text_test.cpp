// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "codecs/genres.h"
#include "codecs/latin1.h"

namespace virelo {
namespace {

TEST(Genres, NamesByNumberWithOtherOutsideTheTable) {
  EXPECT_EQ(GenreName(0), "Blues");
  EXPECT_EQ(GenreName(17), "Rock");
  EXPECT_EQ(GenreName(133), "Negerpunk");
  EXPECT_EQ(GenreName(147), "Synthpop");
  for (int n : {12, 148, 255, -1, INT_MIN, INT_MAX}) EXPECT_EQ(GenreName(n), "Other") << n;
}

TEST(Genres, NumberFromExactName) {
  const struct {
    const char* name;
    int number;
  } cases[] = {
      {"Alt. Rock", 40}, {"Rock & Roll", 78}, {"Other", 12}, {"Synthpop", 147}, {"Blues", 0},
      {"rock", -1},      {"Rock ", -1},       {"", -1},      {"Unknown", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(GenreFromName(c.name), c.number) << c.name;
}

TEST(Genres, TableHasOneDistinctNamePerNumberAndEndsWithNull) {
  const char* const* table = GenreTable();
  for (int n = 0; n < kGenreCount; ++n) {
    ASSERT_NE(table[n], nullptr) << n;
    EXPECT_EQ(GenreFromName(table[n]), n) << table[n];
  }
  EXPECT_EQ(table[kGenreCount], nullptr);
}

TEST(Latin1, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string utf8 = Latin1ToUtf8(all);
  EXPECT_EQ(utf8.size(), 128u + 2 * 128u);
  EXPECT_EQ(Utf8ToLatin1(utf8), all);
  EXPECT_EQ(Latin1ToUtf8("Caf\xE9"), "Café");
}

TEST(Latin1, ConvertsToOneBytePerCharacter) {
  const struct {
    const char* utf8;
    std::string latin1;
  } cases[] = {
      {"Café", "Caf\xE9"},
      {"Ærøskøbing ¿½", "\xC6r\xF8sk\xF8" "bing \xBF\xBD"},
      {"日本語のタイトル", "????????"},          // no ISO-8859-1 character: one "?" each
      {"a€b", "a?b"},                            // three UTF-8 bytes, one character
      {"x\xF0\x9F\x8E\xB5y", "x?y"},             // four UTF-8 bytes, one character
      {"Cafe\xCC\x81", "Caf\xE9"},               // e + combining acute, as macOS names files
      {"Ange\xCC\x80le", "Ang\xE8le"},
      {"\xC3\xA9\xCC\x81", "\xE9?"},             // é + acute: no single letter for that
      {"1\xCC\x81", "1?"},                       // a digit takes no accent
      {"\xFF" "a", "?a"},                        // bytes that never occur in UTF-8
      {"\xC0\x80", "??"},                        // overlong form of NUL
      {"\xED\xA0\x80", "???"},                   // a surrogate
      {"\xE3\x81", "?"},                         // a character cut short counts once
      {"\xE3\x81z", "?z"},
      {"\x80\x80", "??"},                        // stray continuation bytes
      {"\xF4\x90\x80\x80", "????"},              // above U+10FFFF
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToLatin1(c.utf8), c.latin1) << c.utf8;
}

}  // namespace
}  // namespace virelo
