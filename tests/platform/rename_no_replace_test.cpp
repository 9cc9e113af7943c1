#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/rename_no_replace.h"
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

}  // namespace
}  // namespace virelo
