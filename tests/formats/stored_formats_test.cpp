// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "format_fixtures.h"
#include "formats/format_messages.h"
#include "formats/stored_formats.h"

namespace virelo {
namespace {

using Strings = std::vector<std::string>;

// The returned value is the index of the stored entry. "<Artist> - <Title>" matches the stored
// "<artist> - <title>" at index 1 regardless of letter case, so the list keeps its own spelling.
// parsed still receives the parse of the typed text. A new text goes to the front at index 0.
TEST(StoredFormats, StoringPutsNewTextsOnTopAndFindsExistingOnesIgnoringCase) {
  Strings list{"<Track>. <Title>", "<artist> - <title>"};
  ParsedFormat parsed;
  test::RecordingReporter reporter;
  EXPECT_EQ(StoreFilenameFormat(list, "<Artist> - <Title>", parsed, reporter), 1);
  EXPECT_EQ(list, (Strings{"<Track>. <Title>", "<artist> - <title>"}));
  EXPECT_EQ(parsed, test::ParseFormat("<Artist> - <Title>"));
  EXPECT_EQ(StoreFilenameFormat(list, "<Title>", parsed, reporter), 0);
  EXPECT_EQ(list.front(), "<Title>");
  EXPECT_TRUE(reporter.messages.empty());
}

// A refused text returns nullopt and leaves the list alone. It also clears the parse left over
// from before, and shows the parser's own messages in the parser's order.
TEST(StoredFormats, ARejectedTextIsNotStoredAndTheParsersMessageIsShown) {
  Strings list{"<Title>"};
  ParsedFormat parsed = test::ParseFormat("<Artist> - <Title>");
  test::RecordingReporter reporter;
  EXPECT_EQ(StoreFilenameFormat(list, "<Artist><Title>", parsed, reporter), std::nullopt);
  EXPECT_EQ(list, Strings{"<Title>"});
  EXPECT_TRUE(parsed.placeholders.empty());
  EXPECT_EQ(reporter.messages, (Strings{std::string(kNullSeparatorMessage), std::string(kInvalidFormatMessage)}));

  Strings dirs;
  ParsedDirFormat parsedDir;
  // The "*" in "Mu*sic" makes the directory format invalid, so nothing is stored.
  EXPECT_EQ(StoreDirFormat(dirs, "/Mu*sic/<Artist>/", parsedDir, reporter), std::nullopt);
  EXPECT_TRUE(dirs.empty());
  // An empty directory format is valid and is stored as an entry of its own.
  EXPECT_EQ(StoreDirFormat(dirs, "", parsedDir, reporter), 0);
  EXPECT_EQ(dirs, Strings{""});
}

// Moving up from the top puts the entry last, and moving down from the bottom puts it first.
// Otherwise the entry swaps with its neighbour. Index -1, meaning nothing selected, changes
// nothing and returns -1.
TEST(StoredFormats, MovesWrapAroundAtBothEnds) {
  struct Case {
    bool up;
    int index;
    Strings after;
    int newIndex;
  };
  const std::vector<Case> cases = {
      {true, 0, {"b", "c", "a"}, 2},  {true, 2, {"a", "c", "b"}, 1},
      {false, 2, {"c", "a", "b"}, 0}, {false, 0, {"b", "a", "c"}, 1},
      {true, -1, {"a", "b", "c"}, -1},
  };
  for (const Case& c : cases) {
    Strings list{"a", "b", "c"};
    const int moved = c.up ? MoveStoredFormatUp(list, c.index) : MoveStoredFormatDown(list, c.index);
    EXPECT_EQ(list, c.after) << c.up << " " << c.index;
    EXPECT_EQ(moved, c.newIndex) << c.up << " " << c.index;
  }
}

// After deleting, the entry before the deleted one is selected, or the new first entry when index
// 0 was deleted. An index past the end changes nothing and returns -1, as does deleting the last
// remaining entry.
TEST(StoredFormats, DeleteSelectsTheEntryBeforeOrTheNewFirstOrNone) {
  Strings list{"a", "b", "c"};
  EXPECT_EQ(DeleteStoredFormat(list, 2), 1);
  EXPECT_EQ(DeleteStoredFormat(list, 0), 0);
  EXPECT_EQ(list, Strings{"b"});
  EXPECT_EQ(DeleteStoredFormat(list, 5), -1);
  EXPECT_EQ(list, Strings{"b"});
  EXPECT_EQ(DeleteStoredFormat(list, 0), -1);
  EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace virelo
