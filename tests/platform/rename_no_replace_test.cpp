// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/rename_no_replace.h"
#include "support/fat_volume.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::TempDir;

std::vector<std::string> EntriesOf(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(RenameNoReplace, RenamesAndNeverReplaces) {
  TempDir dir;
  test::WriteFile(dir / "a.mp3", "a");
  test::WriteFile(dir / "b.mp3", "b");
  EXPECT_EQ(RenameNoReplace(dir / "a.mp3", dir / "c.mp3"), 0);
  EXPECT_EQ(RenameNoReplace(dir / "c.mp3", dir / "b.mp3"), EEXIST);
  EXPECT_EQ(RenameNoReplace(dir / "c.mp3", dir / "c.mp3"), 0);
  EXPECT_EQ(RenameNoReplace(dir / "missing.mp3", dir / "d.mp3"), ENOENT);
  EXPECT_EQ(EntriesOf(dir.path()), (std::vector<std::string>{"b.mp3", "c.mp3"}));
  EXPECT_EQ(test::ReadFile(dir / "b.mp3"), test::Bytes{'b'});
}

TEST(RenameNoReplace, SecondHardLinkIsAnotherNameAndStays) {
  // Two names of one file look like a case-only change to the same-file check; the
  // temporary-name route must still refuse and put the old name back.
  TempDir dir;
  test::WriteFile(dir / "old.mp3", "x");
  ASSERT_EQ(::link((dir / "old.mp3").c_str(), (dir / "New.mp3").c_str()), 0);
  EXPECT_EQ(RenameNoReplace(dir / "old.mp3", dir / "New.mp3"), EEXIST);
  EXPECT_EQ(EntriesOf(dir.path()), (std::vector<std::string>{"New.mp3", "old.mp3"}));
}

// On FAT (no hard links, no RENAME_NOREPLACE through FUSE, names that ignore case) a
// rename goes through, a name in other letters is the same file, and another file is
// never replaced, whatever its spelling; no temporary or reserved name stays behind.
TEST(RenameNoReplace, OnFat) {
  test::FatVolume fat;
  if (!fat.mounted()) GTEST_SKIP() << fat.whyNotMounted();
  test::WriteFile(fat / "lower case.mp3", "song");
  test::WriteFile(fat / "other.mp3", "other");
  struct Step {
    const char* from;
    const char* to;
    int error;
    std::vector<std::string> entries;
  };
  const Step steps[] = {
      {"lower case.mp3", "Lower Case.mp3", 0, {"Lower Case.mp3", "other.mp3"}},
      {"Lower Case.mp3", "b.mp3", 0, {"b.mp3", "other.mp3"}},
      {"b.mp3", "other.mp3", EEXIST, {"b.mp3", "other.mp3"}},
      {"b.mp3", "OTHER.mp3", EEXIST, {"b.mp3", "other.mp3"}},
      {"b.mp3", "B.mp3", 0, {"B.mp3", "other.mp3"}},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(RenameNoReplace(fat / step.from, fat / step.to), step.error) << step.from << " -> " << step.to;
    EXPECT_EQ(EntriesOf(fat.path()), step.entries) << step.from << " -> " << step.to;
  }
  EXPECT_EQ(test::ReadFile(fat / "B.mp3"), (test::Bytes{'s', 'o', 'n', 'g'}));
  EXPECT_EQ(test::ReadFile(fat / "other.mp3").size(), 5u);

  // The plain no-replace move: a free name is taken, a taken one refused.
  EXPECT_EQ(MoveFileNoReplace(fat / "B.mp3", fat / "c.mp3"), 0);
  EXPECT_EQ(MoveFileNoReplace(fat / "c.mp3", fat / "other.mp3"), EEXIST);
  EXPECT_EQ(MoveFileNoReplace(fat / "missing.mp3", fat / "d.mp3"), ENOENT);
  EXPECT_EQ(EntriesOf(fat.path()), (std::vector<std::string>{"c.mp3", "other.mp3"}));
  EXPECT_EQ(test::ReadFile(fat / "c.mp3").size(), 4u);
}

}  // namespace
}  // namespace virelo
