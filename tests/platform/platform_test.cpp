// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <set>

#include "model/file_outcome.h"
#include "platform/file.h"
#include "platform/file_error.h"
#include "platform/file_system.h"
#include "platform/folder_path.h"
#include "platform/folder_search.h"
#include "platform/safe_replace.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::Bytes;
using test::TempDir;

// Checks that next() yields every entry, "." and ".." included with isDots set, that a folder
// whose name ends in .mp3 still counts as a folder, and that fullPath joins the searched path and
// the name with one slash.
TEST(FolderSearch, ReportsEveryEntryWithFolderFlagAndDots) {
  TempDir dir;
  test::WriteFile(dir / "a.mp3", "x");
  test::MakeFolder(dir / "sub.mp3");
  FolderSearch search(dir.path());
  ASSERT_TRUE(search.isOpen());
  std::set<std::string> files, folders, dots;
  FolderEntry e;
  while (search.next(e)) {
    // The dots are tested first because "." and ".." are folders too and would otherwise land in
    // the folders set.
    if (e.isDots) dots.insert(e.name);
    else if (e.isFolder) folders.insert(e.name);
    else files.insert(e.name);
    EXPECT_EQ(e.fullPath, dir.path() + "/" + e.name);
  }
  EXPECT_EQ(files, std::set<std::string>{"a.mp3"});
  EXPECT_EQ(folders, std::set<std::string>{"sub.mp3"});
  EXPECT_EQ(dots, (std::set<std::string>{".", ".."}));
}

// The entry's type comes from the folder's own record, links followed, and the folder's
// identity from the open descriptor: the loader opens a file listed as regular without
// looking at its path again, and tells a link back up the tree by that identity.
TEST(FolderSearch, ReportsEachEntrysTypeAndTheFolderIdentity) {
  TempDir dir;
  test::WriteFile(dir / "file.mp3", "x");
  test::MakeFolder(dir / "folder");
  ASSERT_EQ(::mkfifo((dir / "fifo.mp3").c_str(), 0600), 0);
  // The link targets are relative, so each resolves inside dir next to the link itself.
  ASSERT_EQ(::symlink("file.mp3", (dir / "to-file.mp3").c_str()), 0);
  ASSERT_EQ(::symlink("folder", (dir / "to-folder").c_str()), 0);
  ASSERT_EQ(::symlink("fifo.mp3", (dir / "to-fifo.mp3").c_str()), 0);
  ASSERT_EQ(::symlink("nothing", (dir / "dangling.mp3").c_str()), 0);
  // Links take the type of what they point to; a FIFO is neither folder nor regular, and a
  // dangling link, which points to nothing, has neither flag.
  const std::map<std::string, std::pair<bool, bool>> expected = {
      // name: {isFolder, isRegular}
      {"file.mp3", {false, true}},      {"folder", {true, false}},    {"fifo.mp3", {false, false}},
      {"to-file.mp3", {false, true}},   {"to-folder", {true, false}}, {"to-fifo.mp3", {false, false}},
      {"dangling.mp3", {false, false}},
  };
  FolderSearch search(dir.path());
  struct stat st {};
  // stat() on the path follows links, so the device and inode read from the open descriptor must
  // match the folder the path names.
  ASSERT_EQ(::stat(dir.path().c_str(), &st), 0);
  EXPECT_EQ(search.device(), st.st_dev);
  EXPECT_EQ(search.inode(), st.st_ino);
  std::map<std::string, std::pair<bool, bool>> seen;
  FolderEntry e;
  while (search.next(e)) {
    if (!e.isDots) seen[e.name] = {e.isFolder, e.isRegular};
  }
  // A full listing that met a dangling link still leaves error() at 0: an entry whose target is
  // gone is not a failure of the search.
  EXPECT_EQ(search.error(), 0);
  EXPECT_EQ(seen, expected);
}

// The open fails, so next() returns false at once and error() keeps the errno of that open.
TEST(FolderSearch, MissingFolderYieldsNothing) {
  FolderSearch search("/nonexistent-virelo-folder");
  FolderEntry e;
  EXPECT_FALSE(search.next(e));
  EXPECT_EQ(search.error(), ENOENT);
}

TEST(File, ReadsWritesAndRaisesCausedErrors) {
  TempDir dir;
  test::WriteFile(dir / "f", Bytes(100, 7));
  File f(dir / "f", File::Mode::readWrite);
  EXPECT_EQ(f.size(), 100);
  // Two bytes at 98 end exactly at the old end, so the size stays 100.
  f.writeAt(98, "ab", 2);
  char buf[4] = {};
  // readAt() returns a short count at the end instead of failing: 4 asked at 98 of 100 gives 2.
  EXPECT_EQ(f.readAt(98, buf, 4), 2u);
  EXPECT_EQ(std::string(buf, 2), "ab");
  try {
    // 128 back from a 100-byte end would be position -28.
    f.fromEnd(128);
    FAIL() << "positioning before the start must fail";
  } catch (const FileError& e) {
    EXPECT_EQ(e.cause(), FileCause::badSeek);
  }
  // Unlike readAt(), readExactAt() throws when fewer bytes exist: only 1 of the 4 asked lies at
  // 99.
  EXPECT_THROW(f.readExactAt(99, buf, 4), FileError);
  try {
    File missing(dir / "missing", File::Mode::read);
    FAIL();
  } catch (const FileError& e) {
    EXPECT_EQ(e.cause(), FileCause::fileNotFound);
    EXPECT_EQ(e.osError(), ENOENT);
  }
  // Opening a folder as a file fails; only the throw is checked, not its cause.
  EXPECT_THROW(File(dir.path(), File::Mode::read), FileError);
}

// A file a folder listing reported as regular is opened without a look at its path: what
// stands there by the time of the open is still checked, on the descriptor, and a FIFO put
// in its place neither blocks the open nor is read.
TEST(File, AFileListedAsRegularIsCheckedOnItsDescriptor) {
  TempDir dir;
  test::WriteFile(dir / "song.mp3", Bytes(10, 1));
  ASSERT_EQ(::mkfifo((dir / "fifo.mp3").c_str(), 0600), 0);
  test::MakeFolder(dir / "folder.mp3");
  EXPECT_EQ(File(dir / "song.mp3", File::Mode::read, File::Listed::asRegular).size(), 10);
  const std::pair<const char*, FileCause> refused[] = {
      {"fifo.mp3", FileCause::notRegularFile},
      {"missing.mp3", FileCause::fileNotFound},
  };
  // The FIFO case ends only if the open does not wait for a writer, which is how the test shows it
  // does not block.
  for (const auto& [name, cause] : refused) {
    try {
      File f(dir / name, File::Mode::read, File::Listed::asRegular);
      ADD_FAILURE() << name << " was opened";
    } catch (const FileError& e) {
      EXPECT_EQ(e.cause(), cause) << name;
    }
  }
  // The folder is refused too; its cause is left unchecked.
  EXPECT_THROW(File(dir / "folder.mp3", File::Mode::read, File::Listed::asRegular), FileError);
}

TEST(File, ReadsThroughTheHeadAndTailBlocksGiveTheFileBytes) {
  TempDir dir;
  // Sizes sit around the 4096-byte block: empty, under one block, exactly one and two blocks, just
  // over two, and many.
  for (size_t fileSize : {size_t{0}, size_t{100}, size_t{4096}, size_t{8192}, size_t{9000}, size_t{40000}}) {
    Bytes content(fileSize);
    // The i / 256 term shifts the pattern every 256 bytes, so data read from the wrong offset does
    // not happen to match.
    for (size_t i = 0; i < fileSize; ++i) content[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
    test::WriteFile(dir / "f", content);
    File f(dir / "f", File::Mode::read);
    const auto size = static_cast<std::int64_t>(fileSize);
    const std::vector<std::pair<std::int64_t, size_t>> reads = {
        {0, 10},        {4090, 10},     {4096, 4},     {size - 128, 128}, {size - 3, 10},
        {size + 5, 4},  {size / 2, 4},  {0, 8192},     {size - 4096, 4096}, {100, 4000},
        {8000, 400},    {0, 9000},      {size - 8192, 8192}};
    for (const auto& [offset, n] : reads) {
      // For small files some offsets go negative, e.g. size 100 gives 100 - 128 = -28, and those
      // reads are skipped.
      if (offset < 0) continue;
      std::vector<char> got(n, 0);
      const size_t count = f.readAt(offset, got.data(), n);
      // E.g. size 100, offset 97, n 10 gives 3; offset 105 gives 0.
      const size_t expected =
          offset >= size ? 0 : std::min<size_t>(n, static_cast<size_t>(size - offset));
      ASSERT_EQ(count, expected) << fileSize << " " << offset << " " << n;
      for (size_t i = 0; i < count; ++i) {
        ASSERT_EQ(static_cast<std::uint8_t>(got[i]), content[static_cast<size_t>(offset) + i])
            << fileSize << " " << offset << " " << n << " " << i;
      }
    }
  }
}

// A file open for writing caches its head, tail and size like a read-only one; each
// write and truncation through it must make the next reads see the new bytes and size.
TEST(File, ReadsAfterAWriteOrTruncateThroughTheSameFileSeeTheChange) {
  TempDir dir;
  Bytes content(10000);
  // A modulus of 251, not a power of two, keeps a shifted copy of the content from matching.
  for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<std::uint8_t>(i % 251);
  test::WriteFile(dir / "f", content);
  File f(dir / "f", File::Mode::readWrite);
  const auto readText = [&](std::int64_t offset, size_t n) {
    std::string got(n, '\0');
    got.resize(f.readAt(offset, got.data(), n));
    return got;
  };
  // Loads both blocks and the size.
  ASSERT_EQ(readText(0, 4), std::string(reinterpret_cast<const char*>(content.data()), 4));
  // At size 10000, offset 9996 lies in the tail block, so both cached blocks are now loaded.
  ASSERT_EQ(readText(f.size() - 4, 4), std::string(reinterpret_cast<const char*>(content.data()) + 9996, 4));

  f.writeAt(0, "HEAD", 4);
  EXPECT_EQ(readText(0, 6), "HEAD" + std::string(reinterpret_cast<const char*>(content.data()) + 4, 2));
  // Bytes 4092 to 4095 fall in the head block and 4096 to 4099 after it; both reads must see the
  // new bytes.
  f.writeAt(4092, "12345678", 8);  // over the end of the head block
  EXPECT_EQ(readText(4092, 4), "1234");
  EXPECT_EQ(readText(4096, 4), "5678");
  f.writeAt(9996, "TAIL", 4);
  EXPECT_EQ(readText(9990, 10).substr(6), "TAIL");
  f.writeAt(10000, "MORE", 4);  // grows the file: the size and the tail move
  EXPECT_EQ(f.size(), 10004);
  EXPECT_EQ(readText(f.size() - 8, 8), "TAILMORE");
  // fromEnd(2) gives 10002, so a 4-byte read there returns only the last 2 bytes.
  EXPECT_EQ(readText(f.fromEnd(2), 4), "RE");
  f.truncate(9998);
  EXPECT_EQ(f.size(), 9998);
  // After truncating to 9998, bytes 9994 and 9995 are original, 9996 and 9997 are "TA", and the
  // 10-byte read returns 4.
  EXPECT_EQ(readText(9994, 10), std::string(reinterpret_cast<const char*>(content.data()) + 9994, 2) + "TA");
  // Truncating near the tail leaves the head block's earlier write in place.
  EXPECT_EQ(readText(0, 4), "HEAD");

  // A file shorter than a block: its head block holds all of it until a write behind it.
  test::WriteFile(dir / "short", Bytes(100, 'a'));
  File shortFile(dir / "short", File::Mode::readWrite);
  std::string got(8, '\0');
  // 96 + 8 runs past the 100-byte end, so 4 bytes come back.
  ASSERT_EQ(shortFile.readAt(96, got.data(), 8), 4u);
  shortFile.writeAt(100, "MORE", 4);
  // The write grew the file to 104, so the same read now returns all 8 bytes.
  ASSERT_EQ(shortFile.readAt(96, got.data(), 8), 8u);
  EXPECT_EQ(got, "aaaaMORE");
  shortFile.writeAt(98, "xy", 2);
  ASSERT_EQ(shortFile.readAt(96, got.data(), 8), 8u);
  EXPECT_EQ(got, "aaxyMORE");

  // A change through another descriptor shows after dropCache().
  {
    File other(dir / "f", File::Mode::readWrite);
    other.writeAt(0, "else", 4);
    other.truncate(5000);
  }
  f.dropCache();
  EXPECT_EQ(f.size(), 5000);
  EXPECT_EQ(readText(0, 4), "else");
  // The other File cut the file to 5000, so only 2 of the 10 bytes asked at 4998 exist.
  EXPECT_EQ(readText(4998, 10), std::string(reinterpret_cast<const char*>(content.data()) + 4998, 2));
}

TEST(FileSystem, MakeWritableAddsOnlyTheOwnerWriteBit) {
  TempDir dir;
  test::WriteFile(dir / "f", "x");
  ::chmod((dir / "f").c_str(), 0444);
  // From 0444 only the owner write bit is added, giving 0644; group and other stay read-only.
  MakeWritable(dir / "f");
  FileStatus st;
  ASSERT_EQ(GetFileStatus(dir / "f", st), 0);
  EXPECT_EQ(st.mode & 07777, 0644u);
  EXPECT_THROW(MakeWritable(dir / "missing"), FileError);
}

TEST(FileSystem, TimesAreRestoredToTheNanosecond) {
  TempDir dir;
  test::WriteFile(dir / "f", "x");
  // The access and modification times both carry nanoseconds, so RestoreTimes must keep sub-second
  // parts, not only seconds.
  const timespec t[2] = {{1000, 5}, {1234567890, 123456789}};
  ASSERT_EQ(::utimensat(AT_FDCWD, (dir / "f").c_str(), t, 0), 0);
  const FileTimes saved = ReadTimes(dir / "f");
  // Rewriting the file moves its modification time, which RestoreTimes must then set back.
  test::WriteFile(dir / "f", "changed");
  RestoreTimes(dir / "f", saved);
  FileStatus st;
  ASSERT_EQ(GetFileStatus(dir / "f", st), 0);
  EXPECT_EQ(st.modified.tv_sec, 1234567890);
  EXPECT_EQ(st.modified.tv_nsec, 123456789);
}

TEST(FileSystem, MoveNoReplaceRefusesAnExistingTarget) {
  TempDir dir;
  test::WriteFile(dir / "a", "a");
  test::WriteFile(dir / "b", "b");
  // A taken target is reported as the returned errno, not thrown, and b keeps its content.
  EXPECT_EQ(MoveFileNoReplace(dir / "a", dir / "b"), EEXIST);
  EXPECT_EQ(test::ReadFile(dir / "b"), Bytes({'b'}));
  EXPECT_EQ(MoveFileNoReplace(dir / "a", dir / "c"), 0);
  EXPECT_EQ(test::ReadFile(dir / "c"), Bytes({'a'}));
}

TEST(FileSystem, PathPiecesAndExtension) {
  EXPECT_EQ(FileNameOf("/a/b/c.mp3"), "c.mp3");
  // FolderPartOf keeps the trailing slash, and a bare name has an empty folder part.
  EXPECT_EQ(FolderPartOf("/a/b/c.mp3"), "/a/b/");
  EXPECT_EQ(FileNameOf("c.mp3"), "c.mp3");
  EXPECT_EQ(FolderPartOf("c.mp3"), "");
  // The extension is matched without regard to case, and a name that is only ".mp3" counts; a
  // trailing space, a later extension or an underscore does not.
  for (const char* yes : {"a.mp3", "a.MP3", "a.Mp3", "a.mP3", ".mp3"}) EXPECT_TRUE(HasMp3Extension(yes)) << yes;
  for (const char* no : {"a.mp4", "a.mp3.bak", "mp3", "a.mp3 ", "a_mp3"}) EXPECT_FALSE(HasMp3Extension(no)) << no;
}

TEST(FolderPath, TrailingSlashesAreDroppedButTheRootStays) {
  const std::pair<const char*, const char*> cases[] = {
      {"/music/", "/music"}, {"/music//", "/music"}, {"music/", "music"}, {"/music", "/music"},
      {"/", "/"},            {"//", "/"},            {"", ""},            {"/a b/c/", "/a b/c"},
  };
  // Trailing slashes are stripped until one character is left, so "/" and "//" both become "/",
  // while an empty path stays empty and inner spaces are kept.
  for (const auto& [path, expected] : cases) EXPECT_EQ(WithoutTrailingSlashes(path), expected) << path;
}

TEST(SafeReplace, KeepsPermissionsAndLeavesNoTemporaryFile) {
  TempDir dir;
  test::WriteFile(dir / "f", "old");
  ::chmod((dir / "f").c_str(), 0640);
  // The new contents, 4 bytes, are longer than the old 3, so the file is fully replaced, not
  // patched in place.
  ReplaceFileContents(dir / "f", [](File& out) { out.writeAt(0, "new!", 4); });
  EXPECT_EQ(test::ReadFile(dir / "f"), Bytes({'n', 'e', 'w', '!'}));
  FileStatus st;
  ASSERT_EQ(GetFileStatus(dir / "f", st), 0);
  EXPECT_EQ(st.mode & 07777, 0640u);

  // When the callback throws, its FileError reaches the caller and the earlier contents stay.
  EXPECT_THROW(ReplaceFileContents(dir / "f", [](File&) { throw FileError(FileCause::diskFull, ENOSPC); }),
               FileError);
  EXPECT_EQ(test::ReadFile(dir / "f"), Bytes({'n', 'e', 'w', '!'}));
  FolderSearch search(dir.path());
  FolderEntry e;
  int entries = 0;
  while (search.next(e)) entries += e.isDots ? 0 : 1;
  // Only f remains in the folder, so no temporary file outlived either replacement.
  EXPECT_EQ(entries, 1);
}

TEST(FileOutcome, StatusTexts) {
  FileOutcome ok;
  EXPECT_EQ(ok.GetStatusText(), "OK");
  FileOutcome os;
  os.osError = ENOENT;
  EXPECT_EQ(os.GetStatusText(), "ERROR: No such file or directory");
  FileOutcome cause;
  cause.cause = static_cast<int>(FileCause::badSeek);
  EXPECT_EQ(cause.GetStatusText(), "ERROR: " + FileCauseMessage(FileCause::badSeek));
  FileOutcome refused;
  // A reason alone, with no errno or cause, is enough to make the outcome not OK.
  refused.reason = "No ID3v1.1 Tag";
  EXPECT_FALSE(refused.IsOk());
  EXPECT_EQ(refused.GetStatusText(), "ERROR: No ID3v1.1 Tag");
  // Every cause value from 1 up to notRegularFile must have a non-empty message without the "an
  // unnamed " text.
  for (int c = 1; c <= static_cast<int>(FileCause::notRegularFile); ++c) {
    const std::string text = FileCauseMessage(static_cast<FileCause>(c));
    EXPECT_EQ(text.find("an unnamed "), std::string::npos);
    EXPECT_FALSE(text.empty());
  }
}

}  // namespace
}  // namespace virelo
