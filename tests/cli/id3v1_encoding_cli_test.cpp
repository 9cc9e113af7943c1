// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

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

class Id3v1EncodingCli : public ::testing::Test {
 protected:
  TempDir home;
  std::string song = home / "a.mp3";
  Bytes before = Concat({test::Frames(2), test::Id3v1TagWithTitle("old")});
  void SetUp() override { test::WriteFile(song, before); }
  test::CliRun Cli(const std::vector<std::string>& words) { return test::RunCli(home.path(), words); }
  std::string Last30(std::size_t offset) {
    const Bytes file = test::ReadFile(song);
    return std::string(file.end() - 128 + static_cast<std::ptrdiff_t>(offset),
                       file.end() - 128 + static_cast<std::ptrdiff_t>(offset + 30));
  }
};

// Cyrillic in ISO-8859-1 is refused with the reason and the failure exit code, the file
// untouched; with the option (or the setting) it is written in Windows-1251 and listed
// back as written.
TEST_F(Id3v1EncodingCli, CyrillicIsRefusedInLatin1AndWrittenInWindows1251) {
  const test::CliRun refused = Cli({"write", "--tag", "v1", "--title", "Кино", song});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.err.find("ERROR: The ID3v1.1 title cannot hold \"Кино\" in ISO-8859-1"), std::string::npos)
      << refused.err;
  EXPECT_EQ(test::ReadFile(song), before);

  const test::CliRun written = Cli({"--id3v1-encoding", "WINDOWS-1251", "write", "--tag", "v1", "--title", "Кино", song});
  EXPECT_EQ(written.exitCode, 0) << written.err;
  EXPECT_EQ(Last30(3), "\xCA\xE8\xED\xEE" + std::string(26, '\0'));
  const test::CliRun listed = Cli({"list", "--id3v1-encoding=windows-1251", "--columns", "Title", song});
  EXPECT_EQ(listed.out, "\"Title\"\r\n\"Кино\"\r\n");

  // Saved into the settings file, the encoding holds for the next runs without the option.
  EXPECT_EQ(Cli({"--id3v1-encoding", "KOI8-R", "settings", "--save"}).exitCode, 0);
  EXPECT_EQ(Cli({"list", "--columns", "Title", song}).out, "\"Title\"\r\n\"йХМН\"\r\n");  // the same bytes in KOI8-R
}

// A name iconv does not know is a usage error, before any file is touched.
TEST_F(Id3v1EncodingCli, AnUnknownEncodingIsAUsageError) {
  for (const char* name : {"NO-SUCH-CODE-PAGE", "UTF-16"}) {
    const test::CliRun run = Cli({"--id3v1-encoding", name, "write", "--tag", "v1", "--title", "x", song});
    EXPECT_EQ(run.exitCode, 2) << name;
    EXPECT_NE(run.err.find(std::string("The ID3v1 text encoding \"") + name + "\""), std::string::npos) << run.err;
    EXPECT_EQ(test::ReadFile(song), before);
  }
}

}  // namespace
}  // namespace virelo
