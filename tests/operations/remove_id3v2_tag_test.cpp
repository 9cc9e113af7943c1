// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/remove_id3v2_tag.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_error.h"
#include "support/mp3_builder.h"
#include "support/small_volume.h"
#include "support/tag_builder.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::Bytes;
using test::Concat;
using test::TempDir;

// An ID3v2.3 tag of exactly `total` bytes: one text frame, the rest padding.
Bytes Id3v2TagOfSize(int total) {
  const int framed = static_cast<int>(test::Id3v2Tag({{"TIT2", "x"}}).size());
  return test::Id3v2Tag({{"TIT2", "x"}}, 3, total - framed);
}

Bytes Audio(int frames) { return test::Frames(frames); }

// The names in a folder, to see that no temporary file stayed behind.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

FileCause CauseOf(const std::string& path, std::int64_t position) {
  try {
    RemoveID3v2Tag(path, position);
  } catch (const FileError& e) {
    return e.cause();
  }
  return FileCause::none;
}

TEST(RemoveID3v2Tag, CutsEverythingInFrontOfTheFirstFrameAndKeepsTheRest) {
  TempDir dir;
  test::Id3v1Fields v1;
  v1.title = "kept";
  const Bytes audio = Concat({Audio(6), test::Id3v1Tag(v1)});
  test::WriteFile(dir / "a.mp3", Concat({Id3v2TagOfSize(4096), audio}));
  ::chmod((dir / "a.mp3").c_str(), 0640);

  RemoveID3v2Tag(dir / "a.mp3", 4096);

  EXPECT_EQ(test::ReadFile(dir / "a.mp3"), audio);
  struct stat st {};
  ASSERT_EQ(::stat((dir / "a.mp3").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"a.mp3"});
}

TEST(RemoveID3v2Tag, CutsJunkBetweenTheTagAndTheAudioToo) {
  TempDir dir;
  const Bytes audio = Audio(3);
  test::WriteFile(dir / "b.MP3", Concat({Id3v2TagOfSize(100), Bytes(37, 0x55), audio}));
  RemoveID3v2Tag(dir / "b.MP3", 137);
  EXPECT_EQ(test::ReadFile(dir / "b.MP3"), audio);
}

TEST(RemoveID3v2Tag, LeavesTheFileAloneWithoutAPositionOrAnMp3Name) {
  TempDir dir;
  const Bytes content = Concat({Id3v2TagOfSize(200), Audio(2)});
  for (const char* name : {"a.mp3", "a.mp2", "mp3"}) test::WriteFile(dir / name, content);

  RemoveID3v2Tag(dir / "a.mp3", 0);
  RemoveID3v2Tag(dir / "a.mp2", 200);
  RemoveID3v2Tag(dir / "mp3", 200);

  for (const char* name : {"a.mp3", "a.mp2", "mp3"}) EXPECT_EQ(test::ReadFile(dir / name), content) << name;
}

// The position the load saw is only a hint that the file has audio: another program may
// have rewritten the file since. The cut is measured again on the file as it is now.
TEST(RemoveID3v2Tag, APositionThatIsNoLongerTheFirstFrameIsMeasuredAgain) {
  TempDir dir;
  const Bytes content = Concat({Id3v2TagOfSize(300), Audio(2)});
  for (const std::int64_t stale : {std::int64_t{200}, static_cast<std::int64_t>(content.size())}) {
    SCOPED_TRACE(stale);
    test::WriteFile(dir / "a.mp3", content);
    RemoveID3v2Tag(dir / "a.mp3", stale);
    EXPECT_EQ(test::ReadFile(dir / "a.mp3"), Audio(2));
  }
  test::WriteFile(dir / "a.mp3", content);
  EXPECT_EQ(CauseOf(dir / "a.mp3", -1), FileCause::badSeek);
  EXPECT_EQ(test::ReadFile(dir / "a.mp3"), content);
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"a.mp3"});
}

// Bytes of a tag that look like a frame header do not count as audio unless their frame
// ends exactly where the first frame begins.
TEST(RemoveID3v2Tag, ATagHoldingFrameLikeBytesIsStillRemoved) {
  TempDir dir;
  const Bytes header = test::FrameHeader();
  const Bytes priv = test::Id3v2RawFrame("PRIV", Concat({test::TextBytes("x"), {0}, header, Bytes(40, 0)}), 3);
  const Bytes tag = test::Id3v2TagOfFrames({priv}, 3, 64);
  test::WriteFile(dir / "a.mp3", Concat({tag, Audio(3)}));
  RemoveID3v2Tag(dir / "a.mp3", static_cast<std::int64_t>(tag.size()));
  EXPECT_EQ(test::ReadFile(dir / "a.mp3"), Audio(3));
}

TEST(RemoveID3v2Tag, AMissingFileIsAFileError) {
  TempDir dir;
  EXPECT_EQ(CauseOf(dir / "gone.mp3", 128), FileCause::fileNotFound);
}

TEST(RemoveID3v2Tag, AFullDiskLeavesTheOriginalByteForByteAndNoTemporaryFile) {
  test::SmallVolume volume(64);
  if (!volume.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
  // 40 KiB of file on a 64 KiB volume: the 36 KiB copy of the audio cannot fit beside it.
  const Bytes content = Concat({Id3v2TagOfSize(4096), Audio(87)});
  ASSERT_GT(content.size(), 36000u);
  test::WriteFile(volume / "a.mp3", content);

  EXPECT_EQ(CauseOf(volume / "a.mp3", 4096), FileCause::diskFull);

  EXPECT_EQ(test::ReadFile(volume / "a.mp3"), content);
  EXPECT_EQ(Names(volume.path()), std::vector<std::string>{"a.mp3"});
}

}  // namespace
}  // namespace virelo
