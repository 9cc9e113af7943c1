// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/cli_runner.h"
#include "support/limited_run.h"
#include "support/mp3_builder.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::TempDir;

test::Bytes Song(const std::string& title) {
  return test::Concat({test::Id3v2Tag({{"TIT2", title}}), test::Frames(3)});
}

// --recurse over a subfolder the user may not read: the other files are listed, the folder
// is named on stderr with its reason, the status line counts it and the run fails. Run as
// an unprivileged user, since root reads every folder.
TEST(LoadFailuresCli, AFolderTheUserMayNotReadIsNamedAndFailsTheRun) {
  TempDir dir;
  ::chmod(dir.path().c_str(), 0777);
  const std::string music = dir / "music";
  test::MakeFolder(music + "/open");
  test::MakeFolder(music + "/locked");
  test::WriteFile(music + "/a.mp3", Song("A"));
  test::WriteFile(music + "/open/b.mp3", Song("B"));
  test::WriteFile(music + "/locked/c.mp3", Song("C"));
  ASSERT_EQ(::chmod((music + "/locked").c_str(), 0), 0);

  const int code = test::RunAsUnprivilegedUser([&] {
    const test::CliRun run = test::RunCli(dir.path(), {"--recurse", "list", "--columns", "FileName", music});
    test::WriteFile(dir / "out", run.out);
    test::WriteFile(dir / "err", run.err);
    return run.exitCode;
  });
  if (code == 100) GTEST_SKIP() << "cannot give up root rights here";
  const test::Bytes out = test::ReadFile(dir / "out");
  const test::Bytes err = test::ReadFile(dir / "err");
  EXPECT_EQ(code, 1);
  EXPECT_EQ(std::string(out.begin(), out.end()), "\"FileName\"\r\n\"a.mp3\"\r\n\"b.mp3\"\r\n");
  EXPECT_EQ(std::string(err.begin(), err.end()),
            music + "/locked\tERROR: The folder could not be read: Permission denied\n"
                    "Status: 2 Files (subfolders included; 1 folder could not be read)\n");
}

// A tree deeper than the free descriptors: every level is read and closed before the next,
// so all four files are listed.
TEST(LoadFailuresCli, ATreeDeeperThanTheFreeDescriptorsIsListedWhole) {
  TempDir dir;
  std::string folder = dir / "music";
  std::vector<std::string> expected = {"\"FileName\""};
  for (int depth = 1; depth <= 60; ++depth) {
    folder += "/d";
    test::MakeFolder(folder);
    if (depth == 1 || depth == 30 || depth == 45 || depth == 60) {
      const std::string name = test::NumberedMp3Name("level", depth);
      test::WriteFile(folder + "/" + name, Song("T"));
      expected.push_back("\"" + name + "\"");
    }
  }
  const test::CliRun run =
      test::RunCliWithLimit(dir.path(), {"--recurse", "list", "--columns", "FileName", dir / "music"}, RLIMIT_NOFILE, 32);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::string rows;
  for (const std::string& row : expected) rows += row + "\r\n";
  EXPECT_EQ(run.out, rows);
  EXPECT_EQ(run.err, "Status: 4 Files (subfolders included)\n");
}

// The smallest address space (in MiB, to 4 MiB) in which virelo-cli lists `folder`; 0 when
// even 4 GiB is too little.
rlim_t SmallestAddressSpaceMiB(const std::string& home, const std::string& folder) {
  rlim_t low = 4, high = 4096;
  const auto fits = [&](rlim_t mib) {
    return test::RunCliWithLimit(home, {"list", folder}, RLIMIT_AS, mib << 20).exitCode == 0;
  };
  if (!fits(high)) return 0;
  while (high - low > 4) {
    const rlim_t middle = (low + high) / 2;
    (fits(middle) ? high : low) = middle;
  }
  return high;
}

// An ID3v2 tag larger than the memory left: the load's Status and the failed write's line
// on stderr say so in words, never by the exception's name, and the file stays as it was.
TEST(LoadFailuresCli, MemoryRunningOutIsToldInWordsAndTheFileIsKept) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer needs more address space than the limit leaves";
#endif
  TempDir dir;
  test::MakeFolder(dir / "small");
  test::WriteFile(dir / "small/a.mp3", Song("A"));
  const rlim_t baseline = SmallestAddressSpaceMiB(dir.path(), dir / "small");
  if (baseline == 0) GTEST_SKIP() << "virelo-cli does not run in 4 GiB of address space here";

  // A tag of 256 MiB in a sparse file of 192 MiB whose second frame holds 150 MiB: reading
  // the tag's frames needs those 150 MiB at once (padding alone would never be read).
  const std::string song = dir / "big.mp3";
  test::Bytes head = {'I', 'D', '3', 3, 0, 0, 0x7F, 0x7F, 0x7F, 0x7F};
  const test::Bytes frame = test::Id3v2Tag({{"TIT2", "Big"}});
  head.insert(head.end(), frame.begin() + 10, frame.end());
  const test::Bytes hugeFrame = {'P', 'R', 'I', 'V', 0x09, 0x60, 0x00, 0x00, 0, 0, 'v', 'i', 'r', 'e', 'l', 'o', 0};
  head.insert(head.end(), hugeFrame.begin(), hugeFrame.end());
  test::WriteFile(song, head);
  const off_t size = off_t{192} << 20;
  ASSERT_EQ(::truncate(song.c_str(), size), 0);
  struct stat before {};
  ASSERT_EQ(::stat(song.c_str(), &before), 0);
  const rlim_t limit = (baseline + 64) << 20;

  const test::CliRun list =
      test::RunCliWithLimit(dir.path(), {"list", "--tag", "v2", "--columns", "FileName,Status", song}, RLIMIT_AS, limit);
  EXPECT_EQ(list.out, "\"FileName\"\t\"Status\"\r\n\"big.mp3\"\t\"ERROR: Not enough memory to read this file\"\r\n");

  const test::CliRun write =
      test::RunCliWithLimit(dir.path(), {"write", "--tag", "v2", "--title", "New", song}, RLIMIT_AS, limit);
  EXPECT_EQ(write.exitCode, 1);
  EXPECT_NE(write.err.find(song + "\tERROR: Not enough memory to finish the work on this file\n"), std::string::npos)
      << write.err;
  EXPECT_EQ(write.err.find("alloc"), std::string::npos) << write.err;

  struct stat after {};
  ASSERT_EQ(::stat(song.c_str(), &after), 0);
  EXPECT_EQ(after.st_size, size);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  std::FILE* in = std::fopen(song.c_str(), "rb");
  ASSERT_NE(in, nullptr);
  test::Bytes start(head.size());
  EXPECT_EQ(std::fread(start.data(), 1, start.size(), in), start.size());
  std::fclose(in);
  EXPECT_EQ(start, head);
}

}  // namespace
}  // namespace virelo
