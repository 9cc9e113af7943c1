// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/file_error.h"
#include "support/small_volume.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::Bytes;
using test::TempDir;

Bytes Pattern(std::size_t n) {
  Bytes bytes(n);
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>((i * 7 + i / 251) & 0xFF);
  return bytes;
}

Bytes Slice(const Bytes& bytes, std::int64_t from, std::int64_t length) {
  return Bytes(bytes.begin() + from, bytes.begin() + from + length);
}

// The copy of a file's audio into its new version: the kernel copies where it can, a
// buffer where it cannot (another file system); either way the bytes land at their place,
// a source that ends early gives fewer bytes, and what the copy's File had read before is
// read anew.
TEST(FileCopy, CopiesTheRangeBetweenFilesOnOneAndOnTwoFileSystems) {
  TempDir dir;
  test::SmallVolume volume(4096);
  struct Case {
    const char* name;
    std::string target;
    std::int64_t from, length, offset, expected;
  };
  const Bytes source = Pattern(300 * 1024);
  std::vector<Case> cases = {
      {"within one file system", dir / "out.mp3", 1000, 200 * 1024, 10, 200 * 1024},
      {"the source ends first", dir / "short.mp3", 250 * 1024, 100 * 1024, 0, 50 * 1024},
  };
  if (volume.mounted()) cases.push_back({"onto another file system", volume / "out.mp3", 5, 290 * 1024, 3, 290 * 1024});
  test::WriteFile(dir / "in.mp3", source);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::WriteFile(c.target, Bytes(16, 'h'));
    const File in(dir / "in.mp3", File::Mode::read);
    File out(c.target, File::Mode::readWrite);
    char head[4];
    out.readExactAt(0, head, sizeof head);  // caches the head block, which the copy changes
    EXPECT_EQ(out.copyFrom(in, c.from, c.length, c.offset), c.expected);

    const Bytes old(16, 'h');
    Bytes expected = Slice(old, 0, c.offset);
    const Bytes copied = Slice(source, c.from, c.expected);
    expected.insert(expected.end(), copied.begin(), copied.end());
    if (expected.size() < old.size()) expected.insert(expected.end(), old.begin() + expected.size(), old.end());
    EXPECT_EQ(test::ReadFile(c.target), expected);
    EXPECT_EQ(out.size(), static_cast<std::int64_t>(expected.size()));
    Bytes reread(64);
    out.readExactAt(0, reread.data(), reread.size());
    EXPECT_EQ(reread, Slice(expected, 0, 64));
  }
}

// A disk that fills up during the copy names the file being written, not the one read.
TEST(FileCopy, AFullDiskNamesTheCopy) {
  TempDir dir;
  test::SmallVolume volume(100);
  if (!volume.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
  test::WriteFile(dir / "in.mp3", Pattern(400 * 1024));
  test::WriteFile(volume / "out.mp3", Bytes());
  const File in(dir / "in.mp3", File::Mode::read);
  File out(volume / "out.mp3", File::Mode::readWrite);
  try {
    out.copyFrom(in, 0, 400 * 1024, 0);
    FAIL() << "the volume holds 100 KiB";
  } catch (const FileError& e) {
    EXPECT_EQ(e.cause(), FileCause::diskFull);
    EXPECT_EQ(e.path(), volume / "out.mp3");
  }
}

}  // namespace
}  // namespace virelo
