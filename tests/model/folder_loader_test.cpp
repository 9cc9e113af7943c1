// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "model/folder_loader.h"
#include "model/list_columns.h"
#include "platform/file_error.h"
#include "platform/folder_search.h"
#include "support/child_process.h"
#include "support/mp3_builder.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::Bytes;
using test::TempDir;

// Records what the load reports and lets a test act at its pumps and its start.
struct ScriptedReporter : Reporter {
  int started = -1;
  int steps = 0;
  int pumps = 0;
  int ended = 0;
  std::string word;
  std::string statusLine;
  std::function<void()> onStart;
  std::function<void(int)> onPump;

  void startProgress(const std::string& w, int total) override {
    word = w;
    started = total;
    if (onStart) onStart();
  }
  void stepProgress() override { ++steps; }
  void endProgress() override { ++ended; }
  void setStatusLine(const std::string& text) override { statusLine = text; }
  void pump() override {
    ++pumps;
    if (onPump) onPump(pumps);
  }
};

Bytes TaggedFile(const std::string& title) {
  test::Id3v1Fields v1;
  v1.title = title;
  v1.track = 3;
  v1.genre = 17;
  return test::Concat({test::Id3v2Tag({{"TIT2", title + " v2"}, {"TPE1", "Artist"}}), test::Frames(5),
                       test::Id3v1Tag(v1)});
}

Workspace Load(const std::string& folder, bool recurse, ScriptedReporter& reporter) {
  Workspace ws;
  ws.currentFolder = folder;
  ws.includeSubfolders = recurse;
  FolderLoader(ws, reporter).LoadFolder();
  return ws;
}

std::vector<std::string> LoadedNames(const Workspace& ws) {
  std::vector<std::string> names;
  for (const auto& p : ws.locations) names.push_back(p.fileName);
  return names;
}

void ExpectLinked(const Workspace& ws) {
  const auto n = static_cast<size_t>(ws.fileCount);
  ASSERT_EQ(ws.locations.size(), n);
  ASSERT_EQ(ws.id3v1Records.size(), n);
  ASSERT_EQ(ws.id3v2Records.size(), n);
  ASSERT_EQ(ws.mpegHeaders.size(), n);
  ASSERT_EQ(ws.outcomes.size(), n);
  ASSERT_EQ(ws.id3v1Rows.size(), n);
  ASSERT_EQ(ws.id3v2Rows.size(), n);
  for (size_t i = 0; i < n; ++i) {
    EXPECT_EQ(ws.id3v1Records[i].location, &ws.locations[i]);
    EXPECT_EQ(ws.id3v2Records[i].mpegHeader, &ws.mpegHeaders[i]);
    EXPECT_EQ(ws.id3v2Records[i].outcome, &ws.outcomes[i]);
    // Both lists show the files in the same (file name) order.
    EXPECT_EQ(ws.id3v1Rows[i]->location, ws.id3v2Rows[i]->location);
  }
}

TEST(FolderLoader, EmptyFolder) {
  TempDir dir;
  ScriptedReporter r;
  Workspace ws = Load(dir.path(), false, r);
  EXPECT_EQ(ws.filesFound, 0);
  EXPECT_EQ(ws.fileCount, 0);
  EXPECT_TRUE(ws.id3v1Rows.empty());
  EXPECT_EQ(r.statusLine, "Status: 0 Files");
  EXPECT_EQ(r.word, "Reading");
}

TEST(FolderLoader, NameTestAndSubfolders) {
  TempDir dir;
  test::WriteFile(dir / "a.MP3", TaggedFile("A"));
  test::WriteFile(dir / "b.Mp3", TaggedFile("B"));
  test::WriteFile(dir / "c.mp3x", TaggedFile("C"));
  test::MakeFolder(dir / "d.mp3");
  test::WriteFile(dir / "d.mp3/inner.mp3", TaggedFile("Inner"));

  ScriptedReporter flat;
  Workspace ws = Load(dir.path(), false, flat);
  EXPECT_EQ(ws.filesFound, 2);
  EXPECT_EQ(ws.fileCount, 2);
  EXPECT_EQ(flat.started, 2);
  EXPECT_EQ(flat.steps, 2);
  ExpectLinked(ws);
  // Both views are sorted by file name after the load.
  EXPECT_EQ(CellText(*ws.id3v1Rows[0], 0), "a.MP3");
  EXPECT_EQ(CellText(*ws.id3v2Rows[1], 0), "b.Mp3");
  EXPECT_EQ(ws.currentFolder, dir.path());

  ScriptedReporter deep;
  ws = Load(dir.path(), true, deep);
  EXPECT_EQ(ws.fileCount, 3);
  EXPECT_EQ(ws.currentFolder, dir.path());
  EXPECT_EQ(deep.statusLine, "Status: 3 Files (subfolders included)");
  EXPECT_EQ(flat.statusLine, "Status: 2 Files");
  ExpectLinked(ws);
}

TEST(FolderLoader, SubfolderFilesFollowWhereTheSubfolderStands) {
  TempDir dir;
  test::WriteFile(dir / "x.mp3", TaggedFile("X"));
  test::MakeFolder(dir / "B");
  test::WriteFile(dir / "B/y.mp3", TaggedFile("Y"));
  test::WriteFile(dir / "z.mp3", TaggedFile("Z"));
  // The expected loading order is the file system's own order, depth first.
  std::vector<std::string> expected;
  FolderSearch search(dir.path());
  FolderEntry e;
  while (search.next(e)) {
    if (e.name == "B") expected.push_back("y.mp3");
    else if (!e.isDots) expected.push_back(e.name);
  }
  ScriptedReporter r;
  EXPECT_EQ(LoadedNames(Load(dir.path(), true, r)), expected);
}

TEST(FolderLoader, ReadsTagsAndMpegTextsOfEachFile) {
  TempDir dir;
  test::WriteFile(dir / "song.mp3", TaggedFile("Hello"));
  ScriptedReporter r;
  Workspace ws = Load(dir.path(), false, r);
  ASSERT_EQ(ws.fileCount, 1);
  const ID3v1Record& v1 = ws.id3v1Records[0];
  EXPECT_EQ(v1.title, "Hello");
  EXPECT_EQ(v1.track, "3");
  EXPECT_EQ(v1.genre, "Rock");
  EXPECT_EQ(v1.noTag, 0);
  const ID3v2Record& v2 = ws.id3v2Records[0];
  EXPECT_EQ(v2.title, "Hello v2");
  EXPECT_EQ(v2.artist, "Artist");
  EXPECT_EQ(v2.noTag, 0);
  EXPECT_EQ(v2.noLyrics, 1);
  EXPECT_EQ(ws.mpegHeaders[0].mpegVersion, "MPEG 1.0 Layer 3");
  EXPECT_EQ(CellText(v1, 22), "OK");
  EXPECT_EQ(ws.locations[0].filePath, dir / "song.mp3");
}

TEST(FolderLoader, MalformedFilesAreListedWithTheirTextsAndErrors) {
  TempDir dir;
  std::mt19937 random(7);
  Bytes noise(20000);
  for (auto& b : noise) b = static_cast<std::uint8_t>(random());
  Bytes hugeTag(400, 0xFF);
  const Bytes hugeHeader = {'I', 'D', '3', 3, 0, 0, 0x7F, 0x7F, 0x7F, 0x7F};
  std::copy(hugeHeader.begin(), hugeHeader.end(), hugeTag.begin());
  test::WriteFile(dir / "empty.mp3", Bytes());
  test::WriteFile(dir / "short.mp3", Bytes(100, 'x'));  // too short for an ID3v1.1 tag: has none
  test::WriteFile(dir / "huge-tag.mp3", hugeTag);
  test::WriteFile(dir / "noise.mp3", noise);
  test::WriteFile(dir / "text.mp3", std::string(300, 'a'));
  test::MakeFolder(dir / "folder.mp3");
  ASSERT_EQ(::symlink((dir / "gone").c_str(), (dir / "dangling.mp3").c_str()), 0);
  ASSERT_EQ(::mkfifo((dir / "pipe.mp3").c_str(), 0644), 0);  // must not block the load

  ScriptedReporter r;
  Workspace ws = Load(dir.path(), false, r);
  ASSERT_EQ(ws.fileCount, 7);
  ExpectLinked(ws);
  for (int i = 0; i < ws.fileCount; ++i) {
    const std::string name = ws.locations[static_cast<size_t>(i)].fileName;
    const ID3v1Record& v1 = ws.id3v1Records[static_cast<size_t>(i)];
    const ID3v2Record& v2 = ws.id3v2Records[static_cast<size_t>(i)];
    const FileOutcome& status = ws.outcomes[static_cast<size_t>(i)];
    SCOPED_TRACE(name);
    EXPECT_EQ(v1.noTag, 1);
    EXPECT_EQ(v1.genre, "Other");
    EXPECT_EQ(v1.track, "0");
    EXPECT_EQ(ws.mpegHeaders[static_cast<size_t>(i)].mode, "Invalid");
    if (name == "pipe.mp3") {
      EXPECT_EQ(status.cause, static_cast<int>(FileCause::notRegularFile));
    } else if (name == "dangling.mp3") {
      EXPECT_EQ(status.cause, static_cast<int>(FileCause::fileNotFound));
      EXPECT_EQ(v2.noTag, 1);
      EXPECT_EQ(ws.mpegHeaders[static_cast<size_t>(i)].fileSize, "0 bytes");
    } else {
      EXPECT_TRUE(status.IsOk()) << status.GetStatusText();
    }
  }
}

TEST(FolderLoader, CancelKeepsWhatWasRead) {
  TempDir dir;
  for (int i = 0; i < 10; ++i) test::WriteFile(dir / test::NumberedMp3Name("f", i), TaggedFile("T"));
  // The dots may come anywhere in the folder's order, so the cancel comes once three
  // files are in rather than after a number of pumps.
  Workspace ws;
  ws.currentFolder = dir.path();
  struct Cancelling : ScriptedReporter {
    const Workspace* ws = nullptr;
    bool cancelled() override { return ws->fileCount >= 3; }
  } c;
  c.ws = &ws;
  FolderLoader(ws, c).LoadFolder();
  EXPECT_EQ(ws.filesFound, 10);
  EXPECT_EQ(ws.fileCount, 3);
  ExpectLinked(ws);
  EXPECT_EQ(c.statusLine, "Status: Loading stopped after 3 of 10 Files");
}

// Both passes let input through before each folder entry, and the folder the user loaded
// stays the workspace's current folder while subfolders are walked: a view that repaints
// during a pump must not see the load's position in the tree.
TEST(FolderLoader, BothPassesPumpAndTheCurrentFolderStaysWhileTheTreeIsWalked) {
  TempDir dir;
  test::WriteFile(dir / "a.mp3", TaggedFile("A"));
  test::MakeFolder(dir / "sub");
  test::MakeFolder(dir / "sub/deeper");
  test::WriteFile(dir / "sub/deeper/b.mp3", TaggedFile("B"));
  Workspace ws;
  ws.currentFolder = dir.path();
  ws.includeSubfolders = true;
  ScriptedReporter r;
  int pumpsBeforeReading = -1;
  std::set<std::string> foldersSeen;
  r.onStart = [&] { pumpsBeforeReading = r.pumps; };
  r.onPump = [&](int) { foldersSeen.insert(ws.currentFolder); };

  FolderLoader(ws, r).LoadFolder();

  EXPECT_EQ(ws.fileCount, 2);
  EXPECT_GE(pumpsBeforeReading, 3);  // the counting pass: a.mp3, sub, deeper, b.mp3
  EXPECT_EQ(foldersSeen, std::set<std::string>{dir.path()});
}

// A stop asked for while the files are counted ends the load before any file is read.
TEST(FolderLoader, ACancelDuringTheCountReadsNoFile) {
  TempDir dir;
  for (int i = 0; i < 5; ++i) test::WriteFile(dir / ("f" + std::to_string(i) + ".mp3"), TaggedFile("T"));
  Workspace ws;
  ws.currentFolder = dir.path();
  struct Cancelling : ScriptedReporter {
    bool cancelled() override { return pumps >= 1; }
  } c;
  FolderLoader(ws, c).LoadFolder();
  EXPECT_LT(ws.filesFound, 5);  // the count stopped where it was asked to
  EXPECT_EQ(ws.fileCount, 0);
  EXPECT_TRUE(ws.id3v1Rows.empty());
  EXPECT_EQ(c.steps, 0);
  EXPECT_EQ(c.statusLine, "Status: Loading stopped before any file was read");
  EXPECT_EQ(c.ended, 1);
}

// A stop while the files are read keeps the files read so far and says how far it came.
TEST(FolderLoader, ACancelWhileReadingSaysHowFarTheLoadCame) {
  TempDir dir;
  for (int i = 0; i < 6; ++i) test::WriteFile(dir / ("f" + std::to_string(i) + ".mp3"), TaggedFile("T"));
  Workspace ws;
  ws.currentFolder = dir.path();
  struct Cancelling : ScriptedReporter {
    bool cancelled() override { return started >= 0 && steps >= 2; }
  } c;
  const LoadResult result = FolderLoader(ws, c).LoadFolder();
  EXPECT_EQ(ws.fileCount, 2);
  EXPECT_EQ(result.stopped, LoadResult::Stop::whileReading);
  EXPECT_EQ(c.statusLine, "Status: Loading stopped after 2 of 6 Files");
  EXPECT_EQ(c.ended, 1);
}

// The reading pass reads the files the count listed: a file that appears after its folder
// was listed waits for the next load (the progress never passes its total), and one that
// vanishes keeps its row with the reason it could not be read.
TEST(FolderLoader, FilesAppearingOrVanishingBetweenThePasses) {
  TempDir dir;
  for (int i = 0; i < 3; ++i) test::WriteFile(dir / test::NumberedMp3Name("f", i), TaggedFile("T"));
  test::MakeFolder(dir / "sub");
  test::WriteFile(dir / "sub/s.mp3", TaggedFile("S"));
  ScriptedReporter grow;
  grow.onStart = [&dir] {
    for (int i = 0; i < 5; ++i) test::WriteFile(dir / test::NumberedMp3Name("new", i), TaggedFile("N"));
    test::WriteFile(dir / "sub/late.mp3", TaggedFile("L"));
  };
  Workspace ws = Load(dir.path(), true, grow);
  EXPECT_EQ(ws.filesFound, 4);
  EXPECT_EQ(ws.fileCount, 4);
  EXPECT_EQ(grow.steps, 4);
  EXPECT_EQ(grow.statusLine, "Status: 4 Files (subfolders included)");
  for (const std::string& name : LoadedNames(ws)) EXPECT_TRUE(name[0] == 'f' || name == "s.mp3") << name;
  ExpectLinked(ws);

  ScriptedReporter shrink;
  shrink.onStart = [&dir] {
    for (int i = 0; i < 5; ++i) ::unlink((dir / test::NumberedMp3Name("new", i)).c_str());
  };
  ws = Load(dir.path(), false, shrink);
  EXPECT_EQ(ws.fileCount, 8);
  ExpectLinked(ws);
  int vanished = 0;
  for (int i = 0; i < ws.fileCount; ++i) {
    const bool isNew = ws.locations[static_cast<size_t>(i)].fileName.rfind("new", 0) == 0;
    EXPECT_EQ(ws.outcomes[static_cast<size_t>(i)].IsOk(), !isNew);
    if (isNew) ++vanished;
  }
  EXPECT_EQ(vanished, 5);
}

TEST(FolderLoader, LinkBackUpTheTreeIsVisitedOnce) {
  TempDir dir;
  test::MakeFolder(dir / "a");
  test::WriteFile(dir / "a/song.mp3", TaggedFile("S"));
  ASSERT_EQ(::symlink(dir.path().c_str(), (dir / "a/loop").c_str()), 0);
  ScriptedReporter r;
  Workspace ws = Load(dir.path(), true, r);
  EXPECT_EQ(ws.filesFound, 1);
  EXPECT_EQ(ws.fileCount, 1);
}

TEST(FolderLoader, LoadingTwiceGivesEqualRecords) {
  TempDir dir;
  test::WriteFile(dir / "a.mp3", TaggedFile("A"));
  test::WriteFile(dir / "b.mp3", Bytes(50, 1));
  ScriptedReporter r;
  Workspace first = Load(dir.path(), false, r);
  Workspace second = Load(dir.path(), false, r);
  ASSERT_EQ(first.fileCount, second.fileCount);
  for (size_t i = 0; i < static_cast<size_t>(first.fileCount); ++i) {
    for (int c = 0; c < ColumnCount(ListKind::v2); ++c) {
      EXPECT_EQ(CellText(first.id3v2Records[i], c), CellText(second.id3v2Records[i], c));
    }
    for (int c = 0; c < ColumnCount(ListKind::v1); ++c) {
      EXPECT_EQ(CellText(first.id3v1Records[i], c), CellText(second.id3v1Records[i], c));
    }
  }
}

TEST(FolderLoader, MissingFolderGivesNoFiles) {
  ScriptedReporter r;
  Workspace ws = Load("/nonexistent-virelo-folder", true, r);
  EXPECT_EQ(ws.fileCount, 0);
}

// A FIFO, a socket or a device named like an MP3 file is listed with the reason that it is
// no regular file, and the FIFO is never opened: an open would wait for a writer, and a
// read would take bytes meant for another program.
TEST(FolderLoader, SpecialFilesAreListedAsNotRegularAndAFifoIsNeverOpened) {
  TempDir dir;
  test::WriteFile(dir / "song.mp3", TaggedFile("S"));
  ASSERT_EQ(::mkfifo((dir / "pipe.mp3").c_str(), 0644), 0);
  ASSERT_EQ(::symlink("/dev/null", (dir / "device.mp3").c_str()), 0);
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = dir / "socket.mp3";
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  socketPath.copy(address.sun_path, socketPath.size());
  ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, (dir / "pipe.mp3").c_str(), IN_OPEN), 0);

  ScriptedReporter r;
  Workspace ws = Load(dir.path(), false, r);

  char events[4096];
  EXPECT_LT(::read(watch, events, sizeof events), 0) << "the FIFO was opened";
  ::close(watch);
  ::close(sock);
  ASSERT_EQ(ws.fileCount, 4);
  for (size_t i = 0; i < 4; ++i) {
    const std::string& name = ws.locations[i].fileName;
    const std::string expected =
        name == "song.mp3" ? "OK" : "ERROR: The file is not a regular file (a FIFO, socket or device).";
    EXPECT_EQ(ws.outcomes[i].GetStatusText(), expected) << name;
  }
}

// A subfolder the user may not read is left out, but never silently: the result names it
// with its reason and the status line counts it. Run as an unprivileged user, since root
// reads every folder.
TEST(FolderLoader, AFolderThatCannotBeReadIsNamedAndCounted) {
  TempDir dir;
  ::chmod(dir.path().c_str(), 0777);
  test::WriteFile(dir / "a.mp3", TaggedFile("A"));
  test::MakeFolder(dir / "open");
  test::WriteFile(dir / "open/b.mp3", TaggedFile("B"));
  test::MakeFolder(dir / "locked");
  test::WriteFile(dir / "locked/c.mp3", TaggedFile("C"));
  ASSERT_EQ(::chmod((dir / "locked").c_str(), 0), 0);

  const int code = test::RunAsUnprivilegedUser([&] {
    ScriptedReporter r;
    Workspace ws;
    ws.currentFolder = dir.path();
    ws.includeSubfolders = true;
    const LoadResult result = FolderLoader(ws, r).LoadFolder();
    if (ws.fileCount != 2) return 1;
    if (result.unreadableFolders.size() != 1 || result.unreadableFolders[0].path != dir / "locked") return 2;
    if (result.unreadableFolders[0].osError != EACCES || !result.failure.empty()) return 3;
    return r.statusLine == "Status: 2 Files (subfolders included; 1 folder could not be read)" ? 0 : 4;
  });
  if (code == 100) GTEST_SKIP() << "cannot give up root rights here";
  EXPECT_EQ(code, 0);
}

// With no descriptor left the load cannot tell which files it misses: it stops, keeps
// what it has, and says why in a message.
TEST(FolderLoader, RunningOutOfDescriptorsStopsTheLoadWithAMessage) {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizers' runtime opens files of its own for its checks and reports, which a
  // process without a free descriptor breaks.
  GTEST_SKIP() << "the sanitizers need descriptors of their own";
#endif
  TempDir dir;
  test::WriteFile(dir / "a.mp3", TaggedFile("A"));
  const int code = test::RunInChild([&] {
    struct Messages : ScriptedReporter {
      std::vector<std::string> texts;
      void message(const std::string& text) override { texts.push_back(text); }
    } r;
    Workspace ws;
    ws.currentFolder = dir.path();
    const rlimit few{16, 16};
    if (::setrlimit(RLIMIT_NOFILE, &few) != 0) return 10;
    while (::open("/dev/null", O_RDONLY) >= 0) {
    }
    const LoadResult result = FolderLoader(ws, r).LoadFolder();
    if (ws.fileCount != 0 || r.statusLine != "Status: 0 Files") return 1;
    if (result.failure.find("too many files are open to read \"" + dir.path() + "\"") == std::string::npos) return 2;
    return r.texts == std::vector<std::string>{result.failure} ? 0 : 3;
  });
  EXPECT_EQ(code, 0);
}

}  // namespace
}  // namespace virelo
