// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <system_error>

#include "platform/file_error.h"
#include "platform/file_system.h"
#include "support/temp_dir.h"
#include "textcase/clean_filename.h"

namespace virelo {
namespace {

using test::TempDir;

// Any failure of GetFileStatus counts as the file being absent.
bool Exists(const std::string& path) {
  FileStatus status;
  return GetFileStatus(path, status) == 0;
}

// Gives the error number of a std::system_error, or 0 when the rename succeeds; any other
// exception propagates to the test.
int ErrnoOfClean(const std::string& path) {
  try {
    CleanFilename(path, CaseSettings{});
  } catch (const std::system_error& e) {
    return e.code().value();
  }
  return 0;
}

TEST(CleanFilename, RenamesToCorrectedNameWithLowerCaseExtension) {
  struct Case {
    std::string before, after;
  };
  const std::vector<Case> cases = {
      {"THE_BEST.MP3", "The Best.mp3"},
      {"mc hammer%20-%20u can't touch this.Mp3", "MC Hammer - U Can't Touch This.mp3"},
      {"ÉLAN  VITAL.mp3", "Élan Vital.mp3"},
      {"ǅungla.mP3", "ǅungla.mp3"},
      {"bad\xff_name.mp3", "Bad\xff Name.mp3"},
  };
  TempDir dir;
  // Each file holds its own old name, so the content check proves the file was moved and not
  // recreated.
  for (const auto& c : cases) {
    test::WriteFile(dir / c.before, c.before);
    // CleanFilename returns the new path, the same folder with the corrected name.
    EXPECT_EQ(CleanFilename(dir / c.before, CaseSettings{}), dir / c.after);
    EXPECT_FALSE(Exists(dir / c.before)) << c.before;
    EXPECT_EQ(test::ReadFile(dir / c.after), test::Bytes(c.before.begin(), c.before.end())) << c.after;
  }
}

TEST(CleanFilename, UsesTheGivenWordLists) {
  TempDir dir;
  test::WriteFile(dir / "abc def.mp3", "x");
  CaseSettings settings;
  settings.upperWords = "abc";
  EXPECT_EQ(CleanFilename(dir / "abc def.mp3", settings), dir / "ABC Def.mp3");
}

TEST(CleanFilename, CleanNameIsNoChange) {
  TempDir dir;
  test::WriteFile(dir / "The Best.mp3", "x");
  EXPECT_EQ(CleanFilename(dir / "The Best.mp3", CaseSettings{}), dir / "The Best.mp3");
  EXPECT_TRUE(Exists(dir / "The Best.mp3"));
}

// Each name corrects to an empty name, so the result is EINVAL and the file must stay where it is.
TEST(CleanFilename, NameThatCorrectsToNothingKeepsTheFile) {
  TempDir dir;
  for (const std::string name : {"___.mp3", "%20 _.mp3", ".mp3"}) {
    test::WriteFile(dir / name, "x");
    EXPECT_EQ(ErrnoOfClean(dir / name), EINVAL) << name;
    EXPECT_TRUE(Exists(dir / name)) << name;
  }
}

// The corrected name of "the_best.mp3" is taken, so the rename fails with EEXIST and both files
// keep their contents byte for byte.
TEST(CleanFilename, NeverReplacesAnExistingFile) {
  TempDir dir;
  test::WriteFile(dir / "the_best.mp3", "mine");
  test::WriteFile(dir / "The Best.mp3", "other");
  EXPECT_EQ(ErrnoOfClean(dir / "the_best.mp3"), EEXIST);
  EXPECT_EQ(test::ReadFile(dir / "the_best.mp3"), (test::Bytes{'m', 'i', 'n', 'e'}));
  EXPECT_EQ(test::ReadFile(dir / "The Best.mp3"), (test::Bytes{'o', 't', 'h', 'e', 'r'}));
}

TEST(CleanFilename, MakesAReadOnlyFileWritable) {
  TempDir dir;
  test::WriteFile(dir / "read only.mp3", "x");
  // Mode 0444 removes every write bit before the rename.
  ASSERT_EQ(::chmod((dir / "read only.mp3").c_str(), 0444), 0);
  EXPECT_EQ(CleanFilename(dir / "read only.mp3", CaseSettings{}), dir / "Read Only.mp3");
  FileStatus status;
  ASSERT_EQ(GetFileStatus(dir / "Read Only.mp3", status), 0);
  // The owner write bit is set on the renamed file.
  EXPECT_NE(status.mode & S_IWUSR, 0u);
}

// A file that does not exist throws FileError and not a plain error number.
TEST(CleanFilename, MissingFileIsAFileError) {
  TempDir dir;
  EXPECT_THROW(CleanFilename(dir / "gone.mp3", CaseSettings{}), FileError);
}

}  // namespace
}  // namespace virelo
