// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "formats/filename_format_parser.h"
#include "recording_reporter.h"

namespace virelo {
namespace {

using Strings = std::vector<std::string>;

// The three texts the parser reports. In every refused row of the table below, the last message is
// kInvalid, and kNull or kForbidden comes before it when an empty or forbidden separator is the
// cause.
const std::string kInvalid = "Invalid Format";
const std::string kNull = "A Null(empty) Separator has been used";
const std::string kForbidden = "a file or folder name can't contain any of the following \\/:*?<>|\"";

// One table row: the format text, what Parse must return, the reporter's messages in order, and
// the placeholders, separators, prefix and suffix the parse must leave.
struct FormatCase {
  std::string format;
  bool valid;
  Strings messages;
  Strings placeholders;
  Strings separators;
  std::string prefix;
  std::string suffix;
  // Makes gtest name a failing row by its format text in quotes rather than by a dump of the
  // struct's bytes.
  friend void PrintTo(const FormatCase& c, std::ostream* os) { *os << '"' << c.format << '"'; }
};

class FormatValidity : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatValidity, ParsesOrRefusesWithTheMessagesInOrder) {
  const FormatCase& c = GetParam();
  test::RecordingReporter reporter;
  FilenameFormatParser parse(c.format, reporter);
  EXPECT_EQ(parse.Parse(), c.valid);
  EXPECT_EQ(reporter.messages, c.messages);
  // Placeholders and separators are compared on every row, so each refused row also checks that a
  // failed parse leaves both lists empty.
  EXPECT_EQ(parse.parsed.placeholders, c.placeholders);
  EXPECT_EQ(parse.parsed.separators, c.separators);
  // Prefix and suffix are compared only for accepted formats; the refused rows give them as empty
  // strings only to fill the struct.
  if (c.valid) {
    EXPECT_EQ(parse.parsed.prefix, c.prefix);
    EXPECT_EQ(parse.parsed.suffix, c.suffix);
    // A parsed format has one separator fewer than it has placeholders. Example: "(<Track>)
    // <Artist> - <Title> [live]" gives three placeholders, the separators ") " and " - ", the
    // prefix "(" and the suffix " [live]".
    EXPECT_EQ(parse.parsed.separators.size() + 1, parse.parsed.placeholders.size());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FormatValidity,
    ::testing::Values(
        FormatCase{"<Artist> - <Title>", true, {}, {"<Artist>", "<Title>"}, {" - "}, "", ""},
        FormatCase{"(<Track>) <Artist> - <Title> [live]", true, {},
                   {"<Track>", "<Artist>", "<Title>"}, {") ", " - "}, "(", " [live]"},
        FormatCase{"<Title>", true, {}, {"<Title>"}, {}, "", ""},
        FormatCase{"<Artist> - Title", true, {}, {"<Artist>"}, {}, "", " - Title"},
        FormatCase{"<Genre> - <Title>", true, {}, {"<Genre>", "<Title>"}, {" - "}, "", ""},
        FormatCase{"<Ignore> - <Artist> - <Title>", true, {},
                   {"<Ignore>", "<Artist>", "<Title>"}, {" - ", " - "}, "", ""},
        FormatCase{"", false, {kInvalid}, {}, {}, "", ""},
        FormatCase{"Artist - Title", false, {kInvalid}, {}, {}, "", ""},
        FormatCase{"<Artist> - Title>", false, {kInvalid}, {}, {}, "", ""},
        FormatCase{"<Artist - <Title>", false, {kInvalid}, {}, {}, "", ""},
        FormatCase{"<artist> - <title>", false, {kInvalid}, {}, {}, "", ""},
        FormatCase{"<Artist> - <Titel>", false, {kInvalid}, {}, {}, "", ""},
        FormatCase{"<Artist><Title>", false, {kNull, kInvalid}, {}, {}, "", ""},
        FormatCase{"<Artist>: <Title>", false, {kForbidden, kInvalid}, {}, {}, "", ""},
        FormatCase{"a/b <Title>", false, {kForbidden, kInvalid}, {}, {}, "", ""},
        FormatCase{"<Title> \"x\"", false, {kForbidden, kInvalid}, {}, {}, "", ""},
        // The text after the last ">" is the suffix, and it holds a "<".
        FormatCase{"<Title> - <Artist", false, {kForbidden, kInvalid}, {}, {}, "", ""}));

// The parser is built on an empty text because only IsPlaceholder is called. The match is exact: a
// wrong letter case, a trailing space, a missing bracket or "<Current Folder>" is not one of the
// eight.
TEST(FormatParse, IsPlaceholderMatchesTheEightPlaceholdersWithLetterCase) {
  test::RecordingReporter reporter;
  FilenameFormatParser parse("", reporter);
  for (const char* text : {"<Ignore>", "<Artist>", "<Title>", "<Album>", "<Year>", "<Comment>",
                           "<Track>", "<Genre>"})
    EXPECT_TRUE(parse.IsPlaceholder(text)) << text;
  for (const char* text : {"<artist>", "<Current Folder>", "Artist", "<Artist> ", ""})
    EXPECT_FALSE(parse.IsPlaceholder(text)) << text;
}

// Each of the nine characters is tried between spaces with a fresh reporter, so every check must
// report exactly one kForbidden message and nothing is carried over from the character before.
TEST(FormatParse, CheckSeparatorNamesEachForbiddenCharacter) {
  for (char c : std::string("\\/:*?<>|\"")) {
    test::RecordingReporter reporter;
    FilenameFormatParser parse("", reporter);
    EXPECT_FALSE(parse.CheckSeparator(std::string(" ") + c + " ")) << c;
    EXPECT_EQ(reporter.messages, Strings{kForbidden});
  }
  test::RecordingReporter reporter;
  FilenameFormatParser parse("", reporter);
  // Spaces, a dash, brackets, parentheses, an apostrophe and the two-byte UTF-8 "é" all pass
  // without any message.
  EXPECT_TRUE(parse.CheckSeparator(" - [] () ' é "));
  EXPECT_TRUE(reporter.messages.empty());
}

}  // namespace
}  // namespace virelo
