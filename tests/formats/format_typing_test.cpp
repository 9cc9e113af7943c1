// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "formats/format_typing.h"

namespace virelo {
namespace {

using Strings = std::vector<std::string>;

// One typed text, the text after expansion, and where the caret must end up.
struct TypingCase {
  std::string typed;
  std::string expanded;
  std::size_t caret;
};

// Codes are replaced in a fixed order, and the caret lands after the placeholder written last. "*1
// - *2" gives caret 18, the end of "<Title>" (8 + 3 + 7). In "*6. *1 - *2", "<Track>" is written
// last, so the caret is 7, the end of "<Track>".
TEST(FormatTyping, FilenameCodesBecomePlaceholdersEveryOccurrenceAndTheCaretFollowsTheLast) {
  const std::vector<TypingCase> cases = {
      {"*1 - *2", "<Artist> - <Title>", 18},
      {"*6. *1 - *2", "<Track>. <Artist> - <Title>", 7},  // *6 is looked for after *1 and *2
      {"*3*4*5*0", "<Album><Year><Comment><Ignore>", 30},
      {"*1 *1", "<Artist> <Artist>", 17},
      {"*7 *8 x", "*7 *8 x", 3},  // not codes of a filename format: caret stays
  };
  for (const TypingCase& c : cases) {
    // The second argument is the caret before the edit. It is returned unchanged when no code
    // matches, as the "*7 *8 x" row shows with caret 3.
    const FormatBoxEdit edit = ExpandFilenameShortcuts(c.typed, 3);
    EXPECT_EQ(edit.text, c.expanded) << c.typed;
    EXPECT_EQ(edit.caret, c.caret) << c.typed;
    EXPECT_EQ(edit.changed, c.typed != c.expanded) << c.typed;
  }
  // placeholdersTyped follows the order of the codes, not of the text: "*2 - *1" still lists
  // "<Artist>" before "<Title>".
  EXPECT_EQ(ExpandFilenameShortcuts("*2 - *1", 0).placeholdersTyped, (Strings{"<Artist>", "<Title>"}));
}

// *2 and *6 stay as typed, while *7, *4, *5 and *0 expand. The caret, 39, is the end of
// "<Ignore>". *8 removes itself and puts "<Current Folder>/" in front of the text, with the caret
// at 17, just after that root. A root that is already there is not doubled, and a root written
// with a backslash becomes "/".
TEST(FormatTyping, DirectoryCodesSkipTitleAndTrackAndStarEightMakesTheCurrentFolderTheRoot) {
  const std::vector<TypingCase> cases = {
      {"*1/*3/", "<Artist>/<Album>/", 16},
      {"*2 *6 *7 *4 *5 *0", "*2 *6 <Genre> <Year> <Comment> <Ignore>", 39},
      {"/music/*1/*8", "<Current Folder>//music/<Artist>/", 17},
      {"<Current Folder>/<Artist>/*8", "<Current Folder>/<Artist>/", 17},
      {"<Current Folder>\\<Artist>\\*8", "<Current Folder>/<Artist>\\", 17},
  };
  for (const TypingCase& c : cases) {
    const FormatBoxEdit edit = ExpandDirShortcuts(c.typed, 0);
    EXPECT_EQ(edit.text, c.expanded) << c.typed;
    EXPECT_EQ(edit.caret, c.caret) << c.typed;
  }
}

TEST(FormatTyping, RootButtonsReplaceTheRootAndLeaveTheLevels) {
  // FolderRootText adds a missing trailing "/" and leaves "/" as it is.
  const std::string chosen = FolderRootText("/home/u/Music/");
  EXPECT_EQ(chosen, "/home/u/Music/");
  EXPECT_EQ(FolderRootText("/home/u/Music"), "/home/u/Music/");
  EXPECT_EQ(FolderRootText("/"), "/");

  // WithFolderRoot swaps the "<Current Folder>/" root for the chosen one and puts the caret at the
  // root's end. Applying it a second time changes nothing.
  const FormatBoxEdit used = WithFolderRoot("<Current Folder>/<Artist>/", chosen);
  EXPECT_EQ(used.text, "/home/u/Music/<Artist>/");
  EXPECT_EQ(used.caret, chosen.size());
  EXPECT_EQ(WithFolderRoot(used.text, chosen).text, used.text);

  // Swapping back restores the marker root and puts the caret at the end of
  // kCurrentFolderRootText.
  const FormatBoxEdit back = WithCurrentFolderRoot(used.text, chosen);
  EXPECT_EQ(back.text, "<Current Folder>/<Artist>/");
  EXPECT_EQ(back.caret, kCurrentFolderRootText.size());
  // A root written with the Windows separator is replaced as well.
  EXPECT_EQ(WithCurrentFolderRoot("<Current Folder>\\<Album>\\", "").text, "<Current Folder>/<Album>\\");
  // Only the first occurrence is removed, and the spaces on both sides stay, which leaves two
  // spaces after "-". An empty text to remove leaves the input unchanged.
  EXPECT_EQ(WithoutFirst("<Artist> - <Title> <Title>", "<Title>"), "<Artist> -  <Title>");
  EXPECT_EQ(WithoutFirst("<Artist>", ""), "<Artist>");
}

}  // namespace
}  // namespace virelo
