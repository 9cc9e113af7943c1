// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "support/cli_runner.h"
#include "support/mp3_builder.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::TempDir;

// a.mp3 has an accented artist, b.mp3 alone has a year, and c.mp3 has the lowercase title abc.
TEST(ListFilterCli, PrintsOnlyTheMatchingFilesOfEachList) {
  TempDir dir;
  const std::string music = dir / "music";
  test::MakeFolder(music);
  test::WriteFile(music + "/a.mp3", test::Concat({test::Id3v2Tag({{"TIT2", "One"}, {"TPE1", "Ábc Band"}}), test::Frames(3)}));
  test::WriteFile(music + "/b.mp3", test::Concat({test::Id3v2Tag({{"TIT2", "Two"}, {"TPE1", "Other"}, {"TYER", "1999"}}),
                                                  test::Frames(3)}));
  test::WriteFile(music + "/c.mp3", test::Concat({test::Id3v2Tag({{"TIT2", "abc"}, {"TPE1", "Third"}}), test::Frames(3)}));

  const struct {
    const char* filter;
    const char* tag;
    std::string out;
  } cases[] = {
      {"abc", "v2", "\"FileName\"\r\n\"a.mp3\"\r\n\"c.mp3\"\r\n"},
      {"artist:ABC", "v2", "\"FileName\"\r\n\"a.mp3\"\r\n"},
      {"-missing:year", "v2", "\"FileName\"\r\n\"b.mp3\"\r\n"},
      // No ID3v1.1 tags: every title is missing there.
      {"missing:title status:ok", "v1", "\"FileName\"\r\n\"a.mp3\"\r\n\"b.mp3\"\r\n\"c.mp3\"\r\n"},
      {"", "v2", "\"FileName\"\r\n\"a.mp3\"\r\n\"b.mp3\"\r\n\"c.mp3\"\r\n"},
  };
  for (const auto& c : cases) {
    const test::CliRun run = test::RunCli(dir.path(), {"list", "--tag", c.tag, "--columns", "FileName", "--filter", c.filter, music});
    ASSERT_EQ(run.exitCode, 0) << c.filter << ": " << run.err;
    EXPECT_EQ(run.out, c.out) << c.filter;
  }

  const test::CliRun both = test::RunCli(dir.path(), {"list", "--tag", "v1,v2", "--columns", "FileName", "--filter", "title:two", music});
  ASSERT_EQ(both.exitCode, 0) << both.err;
  // The filter runs on each list separately: with no ID3v1 tags, the v1 list is only its header,
  // and the v2 list keeps b.mp3 with its title Two.
  EXPECT_EQ(both.out, "\"FileName\"\r\n\"FileName\"\r\n\"b.mp3\"\r\n");
}

TEST(ListFilterCli, AFilterThatCannotBeReadIsAUsageError) {
  TempDir dir;
  // An unknown column name in a filter is a usage error (exit code 2) that prints nothing on
  // stdout.
  const test::CliRun run = test::RunCli(dir.path(), {"list", "--filter", "albm:x", dir.path()});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("\"albm\" is not a column"), std::string::npos) << run.err;
  // An unclosed quotation mark in a filter is also a usage error.
  const test::CliRun quote = test::RunCli(dir.path(), {"list", "--tag", "v2", "--filter", "title:\"two", dir.path()});
  EXPECT_EQ(quote.exitCode, 2);
  EXPECT_NE(quote.err.find("quotation mark"), std::string::npos) << quote.err;
}

}  // namespace
}  // namespace virelo
