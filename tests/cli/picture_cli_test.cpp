// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/cli_runner.h"
#include "support/mp3_builder.h"
#include "support/tag_builder.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::Bytes;
using test::Concat;
using test::TempDir;

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes Apic(int type, const Bytes& picture) {
  Bytes content = Text(std::string("\0image/png\0", 11));
  content.push_back(static_cast<std::uint8_t>(type));
  content.push_back(0);
  content.insert(content.end(), picture.begin(), picture.end());
  return test::Id3v2RawFrame("APIC", content, 3);
}

std::string LastLine(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text.substr(text.rfind('\n') + 1);
}

// One run of each option: --set puts the picture's exact bytes in (and keeps the back
// cover), --extract writes it out again, --remove takes the front cover off and fails a
// file without one; a picture that is no JPEG or PNG touches no file and exits with 1, in
// a dry run too.
TEST(PictureCli, SetExtractAndRemoveOneRunEach) {
  TempDir dir;
  TempDir home;
  const Bytes back = Text(std::string("\x89PNG\r\n\x1A\nback", 12));
  const Bytes audio = test::Frames(3);
  const Bytes original = Concat({test::Id3v2TagOfFrames({Apic(4, back)}, 3, 0), audio});
  test::WriteFile(dir / "a.mp3", original);
  test::WriteFile(dir / "b.mp3", audio);
  const Bytes cover = Text(std::string("\xFF\xD8\xFF\xE0 a small cover", 17));
  test::WriteFile(dir / "cover.jpg", cover);
  test::WriteFile(dir / "not-a-picture.jpg", Text("GIF89a"));

  const test::CliRun refused = test::RunCli(home.path(), {"picture", "--set", dir / "not-a-picture.jpg", dir / "a.mp3"});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.err.find("The picture must be a JPEG or PNG file."), std::string::npos) << refused.err;
  EXPECT_EQ(test::ReadFile(dir / "a.mp3"), original);

  // A dry run makes the same check of the picture, then names each file and changes none.
  const test::CliRun refusedDry =
      test::RunCli(home.path(), {"picture", "--dry-run", "--set", dir / "not-a-picture.jpg", dir / "a.mp3"});
  EXPECT_EQ(refusedDry.exitCode, 1);
  EXPECT_NE(refusedDry.err.find("The picture must be a JPEG or PNG file."), std::string::npos) << refusedDry.err;
  const test::CliRun dry = test::RunCli(home.path(), {"picture", "--dry-run", "--set", dir / "cover.jpg", dir / "a.mp3"});
  EXPECT_EQ(dry.exitCode, 0) << dry.err;
  EXPECT_EQ(dry.out, dir / "a.mp3" + "\tSet the front cover from " + dir / "cover.jpg" + "\n");
  EXPECT_EQ(test::ReadFile(dir / "a.mp3"), original);

  const test::CliRun set = test::RunCli(home.path(), {"picture", "--set", dir / "cover.jpg", dir / "a.mp3", dir / "b.mp3"});
  EXPECT_EQ(set.exitCode, 0) << set.err;
  EXPECT_EQ(LastLine(set.err), "Status: Set Front Cover 2 of 2 Files");
  EXPECT_TRUE(test::Contains(test::ReadFile(dir / "a.mp3"), Apic(4, back)));

  test::MakeFolder(dir / "out");
  const test::CliRun extract = test::RunCli(home.path(), {"picture", "--extract", dir / "out", dir / "a.mp3"});
  EXPECT_EQ(extract.exitCode, 0) << extract.err;
  EXPECT_EQ(test::ReadFile(dir / "out/a.jpg"), cover);

  test::WriteFile(dir / "c.mp3", audio);
  const test::CliRun remove = test::RunCli(home.path(), {"picture", "--remove", dir / "a.mp3", dir / "c.mp3"});
  EXPECT_EQ(remove.exitCode, 1);
  EXPECT_NE(remove.err.find("c.mp3\tERROR: No Front Cover"), std::string::npos) << remove.err;
  EXPECT_EQ(LastLine(remove.err), "Status: Removed Front Cover 1 of 2 Files");
  EXPECT_TRUE(test::Contains(test::ReadFile(dir / "a.mp3"), Apic(4, back)));
  EXPECT_FALSE(test::Contains(test::ReadFile(dir / "a.mp3"), cover));

  EXPECT_EQ(test::RunCli(home.path(), {"picture", "--remove", "--set", dir / "cover.jpg", dir / "a.mp3"}).exitCode, 2);
}

}  // namespace
}  // namespace virelo
