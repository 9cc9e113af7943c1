// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <climits>

#include "settings/column_lists.h"
#include "settings/value_encodings.h"

namespace virelo {
namespace {

// The cases expect atoi-style reading: leading blanks are skipped, one sign is taken, and digits
// are read up to the first non-digit, so "12abc" gives 12. Text with no digits gives 0.
// Out-of-range text is expected to clamp to INT_MAX or INT_MIN rather than wrap.
TEST(ValueEncodings, IntegersReadAsAtoiDoes) {
  const std::pair<const char*, int> cases[] = {
      {"0", 0},   {"42", 42},     {"-1", -1},  {"+7", 7},           {"12abc", 12},
      {"abc", 0}, {"", 0},        {" 5", 5},   {"99999999999", INT_MAX}, {"-99999999999", INT_MIN},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(DecodeInt(text), value) << text;
  EXPECT_EQ(EncodeInt(-1), "-1");
  // Any nonzero number counts as set, as "2" shows; "yes" reads as the number 0 and so is false.
  EXPECT_TRUE(DecodeFlag("1"));
  EXPECT_TRUE(DecodeFlag("2"));
  EXPECT_FALSE(DecodeFlag("0"));
  EXPECT_FALSE(DecodeFlag("yes"));
  EXPECT_EQ(EncodeFlag(true), "1");
}

// An optional 0x prefix is taken and hex digits of either case are read up to the first other
// character, so "12zz" gives 0x12. Nothing readable gives 0. The nine digits of "123456789"
// overflow 32 bits and are expected to saturate to 0xffffffff.
TEST(ValueEncodings, ColoursReadAsHexadecimalInEitherCase) {
  const std::pair<const char*, Colour> cases[] = {
      {"fff5e7", 0x00fff5e7}, {"00fff5e7", 0x00fff5e7}, {"00FFF5E7", 0x00fff5e7}, {"0x5063af", 0x005063af},
      {"0", 0},               {"", 0},                  {"grey", 0},           {"12zz", 0x12},
      {"123456789", 0xffffffff},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(DecodeColour(text), value) << text;
  // Encoding writes lowercase hex with no prefix and no leading zeros, so the zero high byte of
  // 0x00fff5e7 vanishes and 0 becomes "0".
  EXPECT_EQ(EncodeColour(0x00fff5e7), "fff5e7");
  EXPECT_EQ(EncodeColour(0x005063af), "5063af");
  EXPECT_EQ(EncodeColour(0), "0");
}

TEST(ValueEncodings, NumberListsEndEveryNumberWithAComma) {
  EXPECT_EQ(EncodeNumberList({0, 5, 7}), "0,5,7,");
  EXPECT_EQ(EncodeNumberList({}), "");
  struct Case {
    const char* text;
    std::size_t limit;
    std::vector<int> numbers;
  } cases[] = {
      {"0,5,7,", 10, {0, 5, 7}},
      {"0,5,7", 10, {0, 5}},  // the last number lacks its comma
      {"0,,7,", 10, {0}},     // an empty element stops the reading
      {"0,5,7,", 2, {0, 5}},
      {"x,3,", 10, {0, 3}},   // atoi of "x"
      {"", 10, {}},
  };
  // Only comma-terminated elements count, and reading stops after `limit` numbers: "0,5,7" with
  // limit 10 yields {0, 5}, and "0,5,7," with limit 2 also yields {0, 5}.
  for (const Case& c : cases) EXPECT_EQ(DecodeNumberList(c.text, c.limit), c.numbers) << c.text;
}

// A mask counts only when it has exactly seven characters. Each character's digit parity sets one
// switch, and a non-digit turns it off. Both five and eight characters fall back to every field
// on.
TEST(ValueEncodings, CopyMaskOfTheWrongLengthMeansEveryField) {
  const std::pair<const char*, FieldSwitches> cases[] = {
      {"1111111", kAllFieldsOn},
      {"1010100", {true, false, true, false, true, false, false}},
      {"3298765", {true, false, true, false, true, false, true}},  // digit value modulo 2
      {"1x1 1a1", {true, false, true, false, true, false, true}},  // no digit: off
      {"00000", kAllFieldsOn},
      {"", kAllFieldsOn},
      {"00000000", kAllFieldsOn},
  };
  for (const auto& [text, mask] : cases) EXPECT_EQ(DecodeCopyMask(text), mask) << text;
  EXPECT_EQ(EncodeCopyMask({true, false, true, false, true, false, false}), "1010100");
}

// A stored selection is used only when it holds at least `count` complete numbers; extra numbers
// are dropped. A count of zero, a negative count, or a count beyond what the list holds keeps the
// default.
TEST(ColumnLists, ExportSelectionNeedsAsManyNumbersAsItsCount) {
  EXPECT_EQ(DefaultExportColumns(kID3v1ColumnCount).size(), 22u);
  EXPECT_EQ(DefaultExportColumns(kID3v2ColumnCount).back(), 23);
  struct Case {
    const char* list;
    int count;
    std::optional<std::vector<int>> columns;
  } cases[] = {
      {"0,5,", 3, std::nullopt},  // too few numbers: keep the default
      {"0,5,", 2, std::vector<int>{0, 5}},
      {"0,5,9,", 2, std::vector<int>{0, 5}},
      {"0,5", 2, std::nullopt},
      {"", 2, std::nullopt},
      {"0,5,", 0, std::nullopt},
      {"0,5,", -4, std::nullopt},
      {"1,", 2000000000, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeExportColumns(c.list, c.count), c.columns) << c.list << " " << c.count;
}

TEST(ColumnLists, ColumnOrderIsUsedOnlyWhenWholeAndEveryColumnOnce) {
  // With four columns the default order puts the last column second and keeps the rest in order.
  EXPECT_EQ(DefaultColumnOrder(4), (std::vector<int>{0, 3, 1, 2}));
  EXPECT_EQ(DefaultColumnOrder(kID3v1ColumnCount)[1], 22);
  struct Case {
    const char* text;
    std::optional<std::vector<int>> order;
  } cases[] = {
      {"3,2,1,0,", std::vector<int>{3, 2, 1, 0}},
      {"3,2,1,0,9,", std::vector<int>{3, 2, 1, 0}},  // numbers beyond the columns are ignored
      {"3,2,1,", std::nullopt},
      {"3,2,1,0", std::nullopt},
      {"3,,1,0,", std::nullopt},
      {"3,3,1,0,", std::nullopt},
      {"4,2,1,0,", std::nullopt},
      {"", std::nullopt},
  };
  // With four columns, the first four complete numbers must be a permutation of 0 to 3. A
  // duplicate, a 4, an empty element or a missing last comma rejects the whole order.
  for (const Case& c : cases) EXPECT_EQ(DecodeColumnOrder(c.text, 4), c.order) << c.text;
}

TEST(ColumnLists, ColumnWidthsApplyAsFarAsTheyCanBeRead) {
  EXPECT_EQ(DecodeColumnWidths("10,20,30,40,50,", 4), (std::vector<int>{10, 20, 30, 40}));
  EXPECT_EQ(DecodeColumnWidths("10,20,x", 4), (std::vector<int>{10, 20}));
  EXPECT_EQ(DecodeColumnWidths("10,,30,", 4), (std::vector<int>{10}));
  // Each width keeps its low 16 bits: 65636 is 65536 + 100, so it gives 100, and -1 gives 65535.
  EXPECT_EQ(DecodeColumnWidths("65636,-1,", 4), (std::vector<int>{100, 65535}));  // low 16 bits
  EXPECT_EQ(DecodeColumnWidths("", 4), std::vector<int>{});
}

}  // namespace
}  // namespace virelo
