// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "support/cli_runner.h"
#include "support/mp3_builder.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::Bytes;
using test::Concat;
using test::TempDir;

// Each byte goes through unsigned char before std::tolower, so bytes above 127 never reach it as
// negative values; the result is compared with an all-lowercase comment.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The final 128 bytes, where an ID3v1 tag sits; the file must be at least 128 bytes long.
Bytes Last128(const Bytes& file) { return Bytes(file.end() - 128, file.end()); }

class Id3v1Cli : public ::testing::Test {
 protected:
  TempDir home;
  // Members are initialized in declaration order, so home must stay above music and music above
  // song.
  std::string music = home / "music";
  std::string song = music + "/a.mp3";
  void SetUp() override { test::MakeFolder(music); }
  test::CliRun Cli(const std::vector<std::string>& words) { return test::RunCli(home.path(), words); }
  // One column of the file's row in a list.
  std::string Cell(const std::string& tag, const std::string& column) {
    // The output is a header row and then one quoted row per file, each ending in CR LF, so this
    // expects exactly one file in the folder.
    const test::CliRun run = Cli({"list", "--tag", tag, "--columns", column, music});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Skips the header through its CR LF.
    const std::string row = run.out.substr(run.out.find("\r\n") + 2);
    // Drops the opening quote and cuts at the closing quote; for "abc" followed by CR LF, find
    // gives 4 and substr(1, 3) gives abc.
    return row.substr(1, row.find("\"\r\n") - 1);
  }
};

// An ID3v1.0 tag: a 30-character comment over the marker and track bytes, no track.
TEST_F(Id3v1Cli, AnId3v10CommentStaysWholeThroughListCleanCaseAndCopy) {
  const std::string comment = "a comment that ends in a key y";
  // The comment fills all 30 bytes, 97 to 126, so byte 125 is a space rather than the zero an
  // ID3v1.1 track needs, and byte 126 holds the final y.
  ASSERT_EQ(comment.size(), 30u);
  test::Id3v1Fields shape;
  shape.title = "a title";
  Bytes tag = test::Id3v1Tag(shape);
  std::copy(comment.begin(), comment.end(), tag.begin() + 97);
  test::WriteFile(song, Concat({test::Frames(2), tag}));

  EXPECT_EQ(Cell("v1", "Comment"), comment);
  // With byte 125 not zero, no track is read, so Track lists 0.
  EXPECT_EQ(Cell("v1", "Track"), "0");

  EXPECT_EQ(Cli({"clean-v1", music}).exitCode, 0);
  // Cleaning must leave all 128 bytes as they were, without turning the last comment bytes into a
  // track.
  EXPECT_EQ(Last128(test::ReadFile(song)), tag);

  const test::CliRun cased = Cli({"case", music});
  EXPECT_EQ(cased.exitCode, 0) << cased.err;
  EXPECT_EQ(Cell("v1", "Title"), "A Title");
  const std::string casedComment = Cell("v1", "Comment");
  // The original is all lowercase, so lowercasing the cased comment shows that only letter case
  // changed and all 30 characters survived.
  EXPECT_EQ(Lower(casedComment), comment);
  EXPECT_EQ(Cell("v1", "Track"), "0");

  const test::CliRun copied = Cli({"copy", "--to", "v2", music});
  EXPECT_EQ(copied.exitCode, 0) << copied.err;
  EXPECT_EQ(Cell("v2", "Comment"), casedComment);
  // The copy must not read the final y (code 121) as a track number.
  EXPECT_NE(Cell("v2", "Track"), "121");  // the code of the comment's last letter
}

TEST_F(Id3v1Cli, CopyFromAMissingTagNamesTheFileAndLeavesItAlone) {
  const Bytes onlyV2 = Concat({test::Id3v2Tag({{"TIT2", "Kept"}, {"TRCK", "3"}}), test::Frames(2)});
  test::WriteFile(song, onlyV2);

  const test::CliRun run = Cli({"copy", "--to", "v2", music});

  EXPECT_EQ(run.exitCode, 1);
  // Only the first stderr line is compared; it names the file, a tab and the reason.
  EXPECT_EQ(run.err.substr(0, run.err.find('\n')), song + "\tERROR: No ID3v1.1 Tag");
  EXPECT_EQ(test::ReadFile(song), onlyV2);
}

// An ID3v2 tag without audio is shorter than an ID3v1.1 tag: it has no ID3v1.1 tag, and
// writing one appends it.
TEST_F(Id3v1Cli, AFileShorterThanAnId3v1TagIsWrittenInBothVersions) {
  const Bytes v2Only = test::Id3v2Tag({{"TIT2", "x"}});
  // Under 128 bytes there is no room for a trailing tag, so the v1 list shows no tag while Status
  // stays OK.
  ASSERT_LT(v2Only.size(), 128u);
  test::WriteFile(song, v2Only);

  const test::CliRun list = Cli({"list", "--tag", "v1", "--columns", "TagInfo,Status", music});
  EXPECT_EQ(list.exitCode, 0) << list.err;
  EXPECT_NE(list.out.find("\"No ID3v1.1 Tag\"\t\"OK\""), std::string::npos) << list.out;

  const test::CliRun v2 = Cli({"write", "--tag", "v2", "--title", "Two", music});
  EXPECT_EQ(v2.exitCode, 0) << v2.err;
  EXPECT_EQ(v2.err, "Status: Mass Tagged 1 of 1 Files\n");
  // The size is taken after the v2 write, since that write may change it.
  const std::size_t v2Size = test::ReadFile(song).size();

  const test::CliRun v1 = Cli({"write", "--tag", "v1", "--title", "One", music});
  EXPECT_EQ(v1.exitCode, 0) << v1.err;
  EXPECT_EQ(v1.err, "Status: Mass Tagged 1 of 1 Files\n");
  const Bytes file = test::ReadFile(song);
  // The v1 write appends exactly 128 bytes and does not overwrite the end of the ID3v2 data.
  ASSERT_EQ(file.size(), v2Size + 128);
  EXPECT_EQ(Last128(file), test::Id3v1TagWithTitle("One"));
  EXPECT_EQ(Cell("v2", "Title"), "Two");
  EXPECT_EQ(Cell("v1", "Title"), "One");
}

}  // namespace
}  // namespace virelo
