// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "formats/dir_format_parser.h"
#include "recording_reporter.h"

namespace virelo {
namespace {

using Strings = std::vector<std::string>;

// Messages are compared exactly. kInvalid follows a placeholder-level error, as when
// "<Artist>:<Album>" gives kNameForbidden then kInvalid.
const std::string kInvalid = "Invalid Format";
// Unlike kFolderForbidden, this lists the backslash. It is reported for a character inside a
// level, such as the ':' in "<Artist>:<Album>".
const std::string kNameForbidden =
    "a file or folder name can't contain any of the following \\/:*?<>|\"";
const std::string kFolderForbidden =
    "a file or folder name can't contain any of the following /:*?<>|\"";
// Reported alone, without kInvalid, for a ".." level, whether it is split off by / or by \.
const std::string kParentFolder =
    "a directory format can't contain the folder name \"..\": it would leave the root folder";

// A level written back as text: "literal:Name" for a plain folder name, else its format.
std::string Describe(const ParsedFormat& level) {
  // Placeholder levels, and any level with no folder name, are rebuilt from the prefix, each
  // placeholder followed by its separator if there is one, and the suffix. For example, "<Year> -
  // <Album>" has the separator " - ". A level with only a name shows as "literal:Sorted".
  if (!level.placeholders.empty() || level.folderName.empty()) {
    std::string text = level.prefix;
    for (std::size_t i = 0; i < level.placeholders.size(); ++i) {
      text += level.placeholders[i];
      if (i < level.separators.size()) text += level.separators[i];
    }
    return text + level.suffix;
  }
  return "literal:" + level.folderName;
}

// levels is checked in every case and must be empty when parsing fails; root and normalForm are
// checked only for valid cases.
struct DirCase {
  std::string format;
  bool valid;
  Strings messages;
  std::string root;
  Strings levels;
  std::string normalForm;
  friend void PrintTo(const DirCase& c, std::ostream* os) { *os << '"' << c.format << '"'; }
};

class DirFormatTable : public ::testing::TestWithParam<DirCase> {};

// Parse's result, its messages in order and every parsed level are compared; formatText holds the
// normal form written back.
TEST_P(DirFormatTable, ParsesIntoRootLevelsAndNormalForm) {
  const DirCase& c = GetParam();
  test::RecordingReporter reporter;
  DirFormatParser parse(c.format, reporter);
  EXPECT_EQ(parse.Parse(), c.valid);
  EXPECT_EQ(reporter.messages, c.messages);
  Strings levels;
  // Levels are described even after a failed parse, so a failure must leave none behind.
  for (const ParsedFormat& level : parse.parsed.levels) levels.push_back(Describe(level));
  EXPECT_EQ(levels, c.levels);
  if (c.valid) {
    EXPECT_EQ(parse.parsed.root, c.root);
    EXPECT_EQ(parse.formatText, c.normalForm);
  }
}

// The root of any format that does not start with '/', and the whole normal form of "" and
// "<Current Folder>".
const std::string kCurrent = "<Current Folder>/";

// Literal folders after a leading "/" join the root ("/Music/Rock" leaves no levels), while after
// a relative start they stay levels ("literal:Music"). A marker after an absolute start is
// dropped. Every normal form here ends in '/'; trailing empty levels vanish, but an inner "//"
// stays in the text and adds no level.
INSTANTIATE_TEST_SUITE_P(
    Table, DirFormatTable,
    ::testing::Values(
        DirCase{"<Current Folder>/<Artist>/<Album>/", true, {}, kCurrent, {"<Artist>", "<Album>"},
                "<Current Folder>/<Artist>/<Album>/"},
        DirCase{"<Current Folder>/<Artist>/<Album>", true, {}, kCurrent, {"<Artist>", "<Album>"},
                "<Current Folder>/<Artist>/<Album>/"},
        // Backslashes (typed, or from a settings file written on Windows) separate levels too.
        DirCase{"<Current Folder>\\<Artist>\\<Album>\\", true, {}, kCurrent,
                {"<Artist>", "<Album>"}, "<Current Folder>/<Artist>/<Album>/"},
        DirCase{"/Music/<Artist>/<Album>", true, {}, "/Music/", {"<Artist>", "<Album>"},
                "/Music/<Artist>/<Album>/"},
        DirCase{"/Music/<Current Folder>/<Artist>", true, {}, "/Music/", {"<Artist>"},
                "/Music/<Artist>/"},
        DirCase{"/Music//<Artist>", true, {}, "/Music/", {"<Artist>"}, "/Music/<Artist>/"},
        DirCase{"/Music/<Artist>//<Album>///", true, {}, "/Music/", {"<Artist>", "<Album>"},
                "/Music/<Artist>//<Album>/"},
        DirCase{"/<Artist>", true, {}, "/", {"<Artist>"}, "/<Artist>/"},
        DirCase{"/Music/Rock", true, {}, "/Music/Rock/", {}, "/Music/Rock/"},
        DirCase{"Music/<Artist>", true, {}, kCurrent, {"literal:Music", "<Artist>"},
                "<Current Folder>/Music/<Artist>/"},
        DirCase{"<Current Folder>/Sorted/<Year> - <Album>/", true, {}, kCurrent,
                {"literal:Sorted", "<Year> - <Album>"}, "<Current Folder>/Sorted/<Year> - <Album>/"},
        DirCase{"", true, {}, kCurrent, {}, kCurrent},
        DirCase{"<Current Folder>", true, {}, kCurrent, {}, kCurrent},
        DirCase{"/Mu*sic/<Artist>", false, {kFolderForbidden}, "", {}, ""},
        // There is no drive letter on Linux: a drive colon is refused like any other.
        DirCase{"D:\\Music\\<Artist>", false, {kFolderForbidden}, "", {}, ""},
        DirCase{"/Music/<Artist>:<Album>", false, {kNameForbidden, kInvalid}, "", {}, ""},
        DirCase{"/Music/<Artist><Album>", false,
                {"A Null(empty) Separator has been used", kInvalid}, "", {}, ""},
        DirCase{"/Music/<Artist>/<album>", false, {kInvalid}, "", {}, ""}));

// Only a leading "/" makes an absolute root, and not one in front of the marker. An empty
// level next to the marker, or a marker that is not at the start, leaves the root at the
// file's own folder, and "." levels add no folder; ".." would lead out of the root and is
// refused.
INSTANTIATE_TEST_SUITE_P(
    RootsOnlyAsTyped, DirFormatTable,
    ::testing::Values(
        DirCase{"<Current Folder>//<Artist>/", true, {}, kCurrent, {"<Artist>"},
                "<Current Folder>/<Artist>/"},
        DirCase{"<Current Folder>/\\<Artist>/", true, {}, kCurrent, {"<Artist>"},
                "<Current Folder>/<Artist>/"},
        DirCase{"<Current Folder>\\\\<Artist>/", true, {}, kCurrent, {"<Artist>"},
                "<Current Folder>/<Artist>/"},
        DirCase{"<Current Folder>//Music/<Artist>", true, {}, kCurrent,
                {"literal:Music", "<Artist>"}, "<Current Folder>/Music/<Artist>/"},
        DirCase{"<Current Folder>//<Current Folder>/Music/<Artist>", true, {}, kCurrent,
                {"literal:Music", "<Artist>"}, "<Current Folder>/Music/<Artist>/"},
        DirCase{"/<Current Folder>/<Artist>", true, {}, kCurrent, {"<Artist>"},
                "<Current Folder>/<Artist>/"},
        DirCase{"\\\\<Current Folder>\\<Artist>", true, {}, kCurrent, {"<Artist>"},
                "<Current Folder>/<Artist>/"},
        DirCase{"<Artist>/<Current Folder>/<Album>", true, {}, kCurrent, {"<Artist>", "<Album>"},
                "<Current Folder>/<Artist>/<Album>/"},
        DirCase{"Music/<Current Folder>//<Artist>", true, {}, kCurrent,
                {"literal:Music", "<Artist>"}, "<Current Folder>/Music//<Artist>/"},
        DirCase{"<Current Folder>/./<Artist>/.", true, {}, kCurrent, {"<Artist>"},
                "<Current Folder>/./<Artist>/./"},
        DirCase{"//Music/./Rock//<Artist>", true, {}, "/Music/Rock/", {"<Artist>"},
                "/Music/Rock/<Artist>/"},
        DirCase{"<Current Folder>/../<Artist>", false, {kParentFolder}, "", {}, ""},
        DirCase{"<Current Folder>/<Artist>/..", false, {kParentFolder}, "", {}, ""},
        DirCase{"<Current Folder>\\..\\<Artist>", false, {kParentFolder}, "", {}, ""},
        DirCase{"/Music/../<Artist>", false, {kParentFolder}, "", {}, ""}));

// <Bad> is the last level, and the valid levels before it are not kept either.
TEST(DirFormatParse, FailedLevelLeavesNoLevels) {
  test::RecordingReporter reporter;
  DirFormatParser parse("/Music/<Artist>/<Album>/<Bad>/", reporter);
  EXPECT_FALSE(parse.Parse());
  EXPECT_TRUE(parse.parsed.levels.empty());
}

// CheckFolderText accepts '/', '\' and spaces. Each of the seven characters in ":*?<>|\"" fails
// with the folder message.
TEST(DirFormatParse, CheckFolderTextAllowsLevelSeparatorsOnly) {
  test::RecordingReporter reporter;
  DirFormatParser parse("", reporter);
  EXPECT_TRUE(parse.CheckFolderText(""));
  EXPECT_TRUE(parse.CheckFolderText("/home/u/My Music/"));
  EXPECT_TRUE(parse.CheckFolderText("a\\b/"));
  EXPECT_TRUE(reporter.messages.empty());
  // A new reporter and parser for each character keep each message list to exactly one refusal.
  for (char c : std::string(":*?<>|\"")) {
    test::RecordingReporter refused;
    DirFormatParser check("", refused);
    EXPECT_FALSE(check.CheckFolderText(std::string("/Mu") + c + "sic/")) << c;
    EXPECT_EQ(refused.messages, Strings{kFolderForbidden});
  }
}

}  // namespace
}  // namespace virelo
