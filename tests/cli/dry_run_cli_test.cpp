// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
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

Bytes WithV1(const std::string& title, const std::string& artist) {
  test::Id3v1Fields shape;
  shape.title = title;
  shape.artist = artist;
  return Concat({test::Frames(2), test::Id3v1Tag(shape)});
}

// Every file and folder below `root` with its bytes: a dry run leaves this as it was.
std::map<std::string, Bytes> Snapshot(const std::string& root) {
  std::map<std::string, Bytes> entries;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    entries[entry.path().string()] = entry.is_regular_file() ? test::ReadFile(entry.path().string()) : Bytes{};
  }
  return entries;
}

class DryRunCli : public ::testing::Test {
 protected:
  TempDir home;
  std::string music = home / "music";
  void SetUp() override {
    test::MakeFolder(music);
    test::WriteFile(At("a.mp3"), WithV1("Song", "Ann Lee"));
    test::WriteFile(At("b.mp3"), Concat({test::Id3v2Tag({{"TIT2", "Old"}}), test::Frames(2)}));  // no ID3v1.1 tag
  }
  std::string At(const std::string& name) const { return music + "/" + name; }

  // Runs the command with --dry-run and checks that no file or folder of the music changed.
  test::CliRun DryRun(std::vector<std::string> words) {
    const auto before = Snapshot(music);
    words.insert(words.begin() + 1, "--dry-run");
    words.push_back(music);
    test::CliRun run = test::RunCli(home.path(), words);
    EXPECT_EQ(Snapshot(music), before) << words.front();
    return run;
  }
};

TEST_F(DryRunCli, RenamePrintsNewNamesAndRefusalsAndExitsAsTheRunWould) {
  const test::CliRun run = DryRun({"rename", "--format", "<Artist> - <Title>", "--dir-format", "<Current Folder>/<Artist>/"});
  EXPECT_EQ(run.out, At("a.mp3") + "\tRename: a.mp3 \u2192 Ann Lee - Song.mp3\n" + At("a.mp3") + "\tMove: " + music +
                         "/ \u2192 " + music + "/Ann Lee/\n" + At("b.mp3") + "\tERROR: No ID3v1.1 Tag\n");
  EXPECT_EQ(run.err, "Dry run: 1 of 2 files would change, 1 would be refused; no file was changed.\n");
  EXPECT_EQ(run.exitCode, 1);
  // The real run refuses the same file and does the rest.
  const test::CliRun real = test::RunCli(
      home.path(), {"rename", "--format", "<Artist> - <Title>", "--dir-format", "<Current Folder>/<Artist>/", music});
  EXPECT_EQ(real.exitCode, 1);
  EXPECT_TRUE(std::filesystem::exists(music + "/Ann Lee/Ann Lee - Song.mp3"));
}

TEST_F(DryRunCli, WritePrintsEachChangedFieldPerTagVersion) {
  const test::CliRun fields = DryRun({"write", "--tag", "v2", "--title", "New", "--artist", "Ann Lee"});
  EXPECT_EQ(fields.out, At("a.mp3") + "\tID3v2 Title: (empty) \u2192 New\n" + At("a.mp3") +
                            "\tID3v2 Artist: (empty) \u2192 Ann Lee\n" + At("b.mp3") + "\tID3v2 Title: Old \u2192 New\n" +
                            At("b.mp3") + "\tID3v2 Artist: (empty) \u2192 Ann Lee\n");
  EXPECT_EQ(fields.exitCode, 0);

  // From the names: one file's name fits the format, the other's does not; -q leaves out
  // the summary.
  const test::CliRun names = DryRun({"write", "-q", "--tag", "v1", "--format", "<Title>"});
  EXPECT_EQ(names.out, At("a.mp3") + "\tID3v1.1 Title: Song \u2192 a\n" + At("b.mp3") + "\tAdd an ID3v1.1 tag\n" +
                           At("b.mp3") + "\tID3v1.1 Title: (empty) \u2192 b\n");
  EXPECT_EQ(names.err, "");
  const test::CliRun refused = DryRun({"write", "--tag", "v2", "--format", "<Artist> - <Title>"});
  EXPECT_EQ(refused.out, At("a.mp3") + "\tERROR: The file name does not match the format\n" + At("b.mp3") +
                             "\tERROR: The file name does not match the format\n");
  EXPECT_EQ(refused.exitCode, 1);
}

// Commands without a finer preview list each file with their action; delete needs no --yes.
TEST_F(DryRunCli, RemovalAndDeleteListTheFilesWithTheirAction) {
  const test::CliRun remove = DryRun({"remove", "--tag", "v2"});
  EXPECT_EQ(remove.out, At("a.mp3") + "\tRemove the ID3v2 tag\n" + At("b.mp3") + "\tRemove the ID3v2 tag\n");
  EXPECT_EQ(remove.exitCode, 0);
  const test::CliRun trash = DryRun({"delete"});
  EXPECT_EQ(trash.out, At("a.mp3") + "\tMove the file to the trash\n" + At("b.mp3") + "\tMove the file to the trash\n");
  EXPECT_EQ(trash.exitCode, 0);
  EXPECT_FALSE(std::filesystem::exists(home / ".local/share/Trash/files"));
}

}  // namespace
}  // namespace virelo
