// SPDX-License-Identifier: GPL-3.0-or-later
// A file whose ID3v2 size field claims more than the tag holds (one flipped bit) is never
// written by a command: its audio stays, it is reported as failed with the reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cli_runner.h"
#include "support/mp3_builder.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::Bytes;

TEST(DamagedTagCli, ASizeReachingIntoTheAudioIsNeverWritten) {
  Bytes tag = test::Id3v2Tag({{"TIT2", "Old"}, {"TPE1", "Artist"}}, 3, 16);
  tag[8] |= 0x01;  // 128 bytes more than the tag holds: the size reaches into the audio
  const Bytes file = test::Concat({tag, test::Frames(6), test::Id3v1TagWithTitle("V1")});
  const std::vector<std::vector<std::string>> commands = {
      {"write", "--tag", "v2", "--title", "New"},
      {"write", "--tag", "lyrics", "--lyrics", "la la"},
      {"copy", "--to", "v2"},
  };
  test::TempDir dir;
  for (const auto& words : commands) {
    SCOPED_TRACE(words[0] + " " + words[2]);
    const std::string path = dir / "a.mp3";
    test::WriteFile(path, file);
    std::vector<std::string> args = words;
    args.push_back(path);
    const test::CliRun run = test::RunCli(dir.path(), args);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("ID3v2 tag"), std::string::npos) << run.err;
    EXPECT_EQ(test::ReadFile(path), file);
  }
}

}  // namespace
}  // namespace virelo
