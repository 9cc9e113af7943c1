// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <set>

#include "codecs/id3v1_file.h"
#include "codecs/id3v2.h"
#include "codecs/mpeg_header.h"
#include "model/fill_record.h"
#include "operations/formats_in_use.h"
#include "operations/list_rows.h"
#include "operations/write_tags.h"
#include "ops_fixture.h"
#include "platform/file_system.h"
#include "support/child_process.h"
#include "support/mp3_builder.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::Bytes;
using test::OpsHarness;

ID3v1Record ReadV1(const std::string& path) {
  ID3v1Record record;
  FillRecord(record, ID3v1File::Read(path));
  return record;
}

ID3v2Record ReadV2(const std::string& path) {
  ID3v2Record record;
  FillRecord(record, ReadID3v2(path));
  return record;
}

void Tick(EditorPage& page, TagField field, const std::string& text) {
  page[field].text = text;
  page[field].checked = true;
}

void SetModified(const std::string& path, long seconds) {
  const timespec times[2] = {{seconds, 0}, {seconds, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

long ModifiedSeconds(const std::string& path) {
  FileStatus status;
  EXPECT_EQ(GetFileStatus(path, status), 0);
  return status.modified.tv_sec;
}

TEST(MassTag, Id3v1WithNothingTickedOnlyAddsMissingTags) {
  test::TempDir dir;
  const Bytes untagged = test::Frames(3);
  const Bytes tagged = test::Concat({test::Frames(3), test::Id3v1TagWithTitle("Keep")});
  test::WriteFile(dir / "a.mp3", untagged);
  test::WriteFile(dir / "b.mp3", tagged);
  OpsHarness h({dir / "a.mp3", dir / "b.mp3"});
  h.SelectAll();
  const BatchOutcome outcome = WriteTags(h.ctx);
  EXPECT_EQ(outcome.failed(), 0);
  EXPECT_EQ(h.ctx.progress.statusLine, "Status: Mass Tagged 2 of 2 Files");
  EXPECT_EQ(test::ReadFile(dir / "a.mp3").size(), untagged.size() + 128);
  EXPECT_EQ(h.ws.id3v1Records[0].noTag, 0);
  EXPECT_EQ(h.ws.id3v1Records[0].genre, "Other");
  EXPECT_EQ(test::ReadFile(dir / "b.mp3"), tagged);
  EXPECT_TRUE(h.ctx.ready);
}

TEST(MassTag, Id3v1WritesTickedFieldsAndRefreshesBothRows) {
  test::TempDir dir;
  const std::string path = dir / "a.mp3";
  test::WriteFile(path, test::Concat({test::Id3v2Tag({{"TIT2", "v2 title"}}), test::Frames(3)}));
  OpsHarness h({path});
  h.SelectAll();
  Tick(h.ctx.editor.id3v1, kFieldTitle, "Café");
  Tick(h.ctx.editor.id3v1, kFieldArtist, "");
  h.ctx.editor.id3v1[kFieldTrack].checked = true;
  h.ctx.editor.id3v1Track = 7;
  h.ctx.editor.id3v1[kFieldGenre].checked = true;
  h.ctx.editor.id3v1Genre = 17;
  Tick(h.ctx.editor.id3v1, kFieldAlbum, "not ticked");
  h.ctx.editor.id3v1[kFieldAlbum].enabled = false;
  WriteTags(h.ctx);
  const ID3v1Record v1 = ReadV1(path);
  EXPECT_EQ(v1.title, "Café");
  EXPECT_EQ(v1.artist, "");
  EXPECT_EQ(v1.album, "");
  EXPECT_EQ(v1.track, "7");
  EXPECT_EQ(v1.genre, "Rock");
  EXPECT_EQ(ReadV2(path).title, "v2 title");
  EXPECT_EQ(h.ws.id3v1Records[0].title, "Café");
  EXPECT_EQ(h.ws.id3v2Records[0].title, "v2 title");
  EXPECT_EQ(h.ws.mpegHeaders[0].fileSize, [&] {
    MpegHeader header;
    header.Analyse(path);
    return header.Describe().fileSize;
  }());
}

std::string FreshSizeText(const std::string& path) {
  MpegHeader header;
  header.Analyse(path);
  return header.Describe().fileSize;
}

ino_t InodeOf(const std::string& path) {
  FileStatus status;
  EXPECT_EQ(GetFileStatus(path, status), 0);
  return status.inode;
}

// The batch's edit and the refresh of both rows share one open of the file; the refresh
// must show the file as the edit left it, also when a tag that did not fit was written
// through a copy that replaced the file the edit had open.
TEST(MassTag, Id3v2RefreshShowsTheWrittenFileInBothLists) {
  struct Case {
    const char* name;
    int padding;
    std::string title;
    bool replacesTheFile;
  };
  const Case cases[] = {
      {"fits in place", 1024, "New title", false},
      {"rewritten through a copy", 0, std::string(300, 'n'), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const std::string path = dir / "a.mp3";
    test::WriteFile(path, test::Concat({test::Id3v2Tag({{"TIT2", "Old"}, {"TALB", "Album"}}, 3, c.padding),
                                        test::Frames(3), test::Id3v1TagWithTitle("v1 title")}));
    const ino_t before = InodeOf(path);
    const std::string sizeBefore = FreshSizeText(path);
    OpsHarness h({path});
    // Stale texts that only a refresh of each list replaces.
    h.ws.id3v1Records[0].title = "stale";
    h.ws.id3v2Records[0].album = "stale";
    h.ctx.currentTab = Tab::id3v2;
    h.SelectAll();
    Tick(h.ctx.editor.id3v2, kFieldTitle, c.title);
    EXPECT_EQ(WriteTags(h.ctx).failed(), 0);
    EXPECT_EQ(InodeOf(path) != before, c.replacesTheFile);
    EXPECT_EQ(ReadV2(path).title, c.title);
    EXPECT_EQ(h.ws.id3v2Records[0].title, c.title);
    EXPECT_EQ(h.ws.id3v2Records[0].album, "Album");
    EXPECT_EQ(h.ws.id3v1Records[0].title, "v1 title");
    EXPECT_EQ(h.ws.mpegHeaders[0].fileSize, FreshSizeText(path));
    EXPECT_EQ(h.ws.mpegHeaders[0].fileSize != sizeBefore, c.replacesTheFile);
    MpegHeader header;
    header.Analyse(path);
    EXPECT_EQ(h.ws.mpegHeaders[0].headerPosition, header.Describe().headerPosition);
  }
}

// The ticked title needs a bigger tag, so the first edit replaces the file; the edit of
// the file name's values must then write the new file, and the refresh read it.
TEST(TagFromFormats, Id3v2EditsAfterARewriteThroughACopyWriteTheNewFile) {
  test::TempDir dir;
  const std::string path = dir / "Some Artist - x.mp3";
  test::WriteFile(path, test::Concat({test::Id3v2Tag({{"TALB", "Album"}}), test::Frames(3)}));
  OpsHarness h({path});
  h.ctx.currentTab = Tab::id3v2;
  Tick(h.ctx.editor.id3v2, kFieldTitle, std::string(300, 't'));
  ASSERT_TRUE(UseFilenameFormat(h.ctx, "<Artist> - <Ignore>"));
  h.SelectAll();
  EXPECT_EQ(WriteTags(h.ctx).failed(), 0);
  const ID3v2Record v2 = ReadV2(path);
  EXPECT_EQ(v2.title, std::string(300, 't'));
  EXPECT_EQ(v2.artist, "Some Artist");
  EXPECT_EQ(v2.album, "Album");
  EXPECT_EQ(h.ws.id3v2Records[0].title, v2.title);
  EXPECT_EQ(h.ws.id3v2Records[0].artist, "Some Artist");
  EXPECT_EQ(h.ws.mpegHeaders[0].fileSize, FreshSizeText(path));
}

TEST(MassTag, Id3v2EmptyTitleRemovesTitleFramesOnly) {
  test::TempDir dir;
  const std::string path = dir / "a.mp3";
  test::WriteFile(path, test::Concat({test::Id3v2Tag({{"TIT2", "Old"}, {"TALB", "Album"}}), test::Frames(3),
                                      test::Id3v1TagWithTitle("v1")}));
  OpsHarness h({path});
  h.ctx.currentTab = Tab::id3v2;
  h.SelectAll();
  Tick(h.ctx.editor.id3v2, kFieldTitle, "");
  WriteTags(h.ctx);
  const ID3v2Record v2 = ReadV2(path);
  EXPECT_EQ(v2.title, "");
  EXPECT_EQ(v2.album, "Album");
  EXPECT_EQ(h.ws.id3v2Records[0].title, "");
  EXPECT_EQ(ReadV1(path).title, "v1");
}

TEST(MassTag, Id3v2EmptyCommentKeepsDescribedComments) {
  test::TempDir dir;
  const std::string path = dir / "a.mp3";
  // Texts outside ISO-8859-1 keep the fixture builder from dropping the description.
  test::WriteFile(path, test::Concat({test::Id3v2Tag({{"COMM", "ID3v1 Comment\x1fkept\u20ac"}, {"COMM", "\x1fgone\u20ac"}}),
                                      test::Frames(3)}));
  OpsHarness h({path});
  h.ctx.currentTab = Tab::id3v2;
  h.SelectAll();
  Tick(h.ctx.editor.id3v2, kFieldComment, "");
  Tick(h.ctx.editor.id3v2, kFieldTrack, "3/12");
  WriteTags(h.ctx);
  const ID3v2Record v2 = ReadV2(path);
  EXPECT_EQ(v2.comment, "kept\u20ac");
  EXPECT_EQ(v2.track, "3/12");
}

TEST(MassTag, Id3v2WithNothingTickedLeavesTheFileAlone) {
  test::TempDir dir;
  const Bytes bytes = test::Concat({test::Frames(3), test::Id3v1TagWithTitle("v1")});
  test::WriteFile(dir / "a.mp3", bytes);
  OpsHarness h({dir / "a.mp3"});
  h.ctx.currentTab = Tab::id3v2;
  h.SelectAll();
  WriteTags(h.ctx);
  EXPECT_EQ(test::ReadFile(dir / "a.mp3"), bytes);
  EXPECT_EQ(h.ctx.progress.statusLine, "Status: Mass Tagged 1 of 1 Files");
}

TEST(MassTag, KeepsOrChangesTheModificationTimeByTheSetting) {
  for (bool keep : {true, false}) {
    test::TempDir dir;
    const std::string path = dir / "a.mp3";
    test::WriteFile(path, test::Frames(3));
    SetModified(path, 1000000000);
    OpsHarness h({path});
    h.settings.preferences.keepFileTimes = keep;
    h.SelectAll();
    Tick(h.ctx.editor.id3v1, kFieldTitle, "T");
    WriteTags(h.ctx);
    EXPECT_EQ(ReadV1(path).title, "T");
    if (keep) {
      EXPECT_EQ(ModifiedSeconds(path), 1000000000);
    } else {
      EXPECT_GT(ModifiedSeconds(path), 1000000000);
    }
  }
}

// The time goes back through the batch's open of the file while it leads to the file,
// and by the name once a rewrite through a copy replaced it.
TEST(MassTag, KeepsTheTimeOfAnID3v2TagWrittenInPlaceOrThroughACopy) {
  for (int padding : {1024, 0}) {
    SCOPED_TRACE(padding);
    test::TempDir dir;
    const std::string path = dir / "a.mp3";
    test::WriteFile(path, test::Concat({test::Id3v2Tag({{"TIT2", "Old"}}, 3, padding), test::Frames(3)}));
    SetModified(path, 1000000000);
    OpsHarness h({path});
    h.settings.preferences.keepFileTimes = true;
    h.ctx.currentTab = Tab::id3v2;
    h.SelectAll();
    Tick(h.ctx.editor.id3v2, kFieldTitle, "A longer title");
    EXPECT_EQ(WriteTags(h.ctx).failed(), 0);
    EXPECT_EQ(ReadV2(path).title, "A longer title");
    EXPECT_EQ(ModifiedSeconds(path), 1000000000);
  }
}

TEST(MassTag, BusyFrameDoesNothing) {
  test::TempDir dir;
  const Bytes bytes = test::Frames(3);
  test::WriteFile(dir / "a.mp3", bytes);
  OpsHarness h({dir / "a.mp3"});
  h.SelectAll();
  h.ctx.ready = false;
  EXPECT_EQ(WriteTags(h.ctx).selected, 0);
  EXPECT_EQ(test::ReadFile(dir / "a.mp3"), bytes);
  EXPECT_FALSE(h.ctx.ready);
}

TEST(MassTag, FilesThatChangedSinceTheLoadAreHandledSafely) {
  test::TempDir dir;
  const std::vector<std::string> paths = {dir / "gone.mp3", dir / "readonly.mp3", dir / "short.mp3"};
  for (const auto& p : paths) test::WriteFile(p, test::Frames(3));
  OpsHarness h(paths);
  std::remove(paths[0].c_str());
  ::chmod(paths[1].c_str(), 0444);
  test::WriteFile(paths[2], Bytes(20, 0));  // truncated: too short to hold a tag yet
  h.SelectAll();
  Tick(h.ctx.editor.id3v1, kFieldTitle, "T");
  const BatchOutcome outcome = WriteTags(h.ctx);
  EXPECT_EQ(outcome.failed(), 1);
  EXPECT_EQ(h.StatusOf(paths[0]).rfind("ERROR: ", 0), 0u);
  // A read-only file is made writable and written.
  EXPECT_EQ(h.StatusOf(paths[1]), "OK");
  EXPECT_EQ(ReadV1(paths[1]).title, "T");
  // The short file gets a tag behind its 20 bytes.
  EXPECT_EQ(h.StatusOf(paths[2]), "OK");
  EXPECT_EQ(test::ReadFile(paths[2]), test::Concat({Bytes(20, 0), test::Id3v1TagWithTitle("T")}));
}

// Limits the size of files this process may write, so that a write beyond it fails as on
// a full disk (root included).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &old_); }

 private:
  rlimit old_{};
};

TEST(MassTag, FailedId3v2RewriteLeavesTheOriginalByteForByte) {
  test::TempDir dir;
  const std::string path = dir / "a.mp3";
  const Bytes original = test::Concat({test::Id3v2Tag({{"TIT2", "Old"}}), test::Frames(60), test::Id3v1TagWithTitle("v1")});
  test::WriteFile(path, original);
  OpsHarness h({path});
  h.ctx.currentTab = Tab::id3v2;
  h.SelectAll();
  Tick(h.ctx.editor.id3v2, kFieldTitle, std::string(4000, 'x'));  // needs a bigger tag
  {
    FileSizeLimit limit(original.size() / 2);
    WriteTags(h.ctx);
  }
  EXPECT_EQ(test::ReadFile(path), original);
  EXPECT_EQ(h.StatusOf(path).rfind("ERROR: ", 0), 0u);
  EXPECT_EQ(h.ctx.progress.statusLine, "Status: Mass Tagged 0 of 1 Files");
  // No temporary file is left beside it.
  const auto entries = std::distance(std::filesystem::directory_iterator(dir.path()), {});
  EXPECT_EQ(entries, 1);
}

TEST(MassTag, Id3v2RewriteInAFolderThatBecameReadOnlyFailsSafely) {
  if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root";
  test::TempDir dir;
  test::MakeFolder(dir / "sub");
  const std::string path = dir / "sub/a.mp3";
  const Bytes original = test::Concat({test::Frames(10)});
  test::WriteFile(path, original);
  OpsHarness h({path});
  ::chmod((dir / "sub").c_str(), 0555);
  h.ctx.currentTab = Tab::id3v2;
  h.SelectAll();
  Tick(h.ctx.editor.id3v2, kFieldTitle, "New");
  WriteTags(h.ctx);
  ::chmod((dir / "sub").c_str(), 0755);
  EXPECT_EQ(test::ReadFile(path), original);
  EXPECT_EQ(h.StatusOf(path).rfind("ERROR: ", 0), 0u);
}

// The batch opens a file it may only read for reading; its edits must still fail as an
// edit by name fails (the owner write bit cannot be added), and leave the file as it was.
TEST(MassTag, AFileTheUserMayNotWriteFailsOnBothTabsAndIsUntouched) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to set up a file of another user";
  struct Case {
    Tab tab;
    std::string title;
  };
  const Case cases[] = {{Tab::id3v1, "T"}, {Tab::id3v2, "Fits"}, {Tab::id3v2, std::string(3000, 'x')}};
  test::TempDir dir;
  ::chmod(dir.path().c_str(), 0777);
  const std::string path = dir / "a.mp3";
  const Bytes original =
      test::Concat({test::Id3v2Tag({{"TIT2", "Old"}}, 3, 256), test::Frames(3), test::Id3v1TagWithTitle("v1")});
  test::WriteFile(path, original);
  ASSERT_EQ(::chown(path.c_str(), 4321, 4321), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);

  const int code = test::RunAsUnprivilegedUser([&] {
    std::string byName;
    try {
      MakeWritable(path);
      return 2;
    } catch (...) {
      byName = OutcomeOfCurrentException(kNoMemoryForWorkText).GetStatusText();
    }
    int failures = 0;
    for (const Case& c : cases) {
      OpsHarness h({path});
      h.ctx.currentTab = c.tab;
      h.SelectAll();
      Tick(c.tab == Tab::id3v1 ? h.ctx.editor.id3v1 : h.ctx.editor.id3v2, kFieldTitle, c.title);
      const bool failed = WriteTags(h.ctx).failed() == 1;
      if (!failed || h.StatusOf(path) != byName || test::ReadFile(path) != original) ++failures;
    }
    return failures == 0 ? 0 : 10 + failures;
  });

  EXPECT_EQ(code, 0);
  EXPECT_EQ(test::ReadFile(path), original);
  EXPECT_EQ(test::FolderNames(dir.path()), std::set<std::string>{"a.mp3"});
}

TEST(TagFromFormats, FilenameFormatSuppliesItsFieldsAndTheEditorTheRest) {
  for (Tab tab : {Tab::id3v1, Tab::id3v2}) {
    test::TempDir dir;
    const std::string path = dir / "Some Artist - Some Title.mp3";
    test::WriteFile(path, test::Frames(3));
    OpsHarness h({path});
    h.ctx.currentTab = tab;
    EditorPage& page = tab == Tab::id3v1 ? h.ctx.editor.id3v1 : h.ctx.editor.id3v2;
    Tick(page, kFieldArtist, "editor artist");
    Tick(page, kFieldTitle, "editor title");
    Tick(page, kFieldAlbum, "editor album");
    ASSERT_TRUE(UseFilenameFormat(h.ctx, "<Artist> - <Title>"));
    h.SelectAll();
    WriteTags(h.ctx);
    EXPECT_EQ(h.ctx.progress.statusLine, "Status: Tagged using Filename Format 1 of 1 Files");
    if (tab == Tab::id3v1) {
      const ID3v1Record v1 = ReadV1(path);
      EXPECT_EQ(v1.artist, "Some Artist");
      EXPECT_EQ(v1.title, "Some Title");
      EXPECT_EQ(v1.album, "editor album");
      EXPECT_EQ(h.ws.id3v1Records[0].artist, "Some Artist");
    } else {
      const ID3v2Record v2 = ReadV2(path);
      EXPECT_EQ(v2.artist, "Some Artist");
      EXPECT_EQ(v2.title, "Some Title");
      EXPECT_EQ(v2.album, "editor album");
      EXPECT_EQ(h.ws.id3v2Records[0].title, "Some Title");
      EXPECT_EQ(ReadV1(path).noTag, 1);  // the ID3v1.1 side is not touched on the ID3v2.x tab
    }
  }
}

// A file whose name the format does not fit is left byte for byte as it was (no empty
// tag added, no ticked editor field written), its Status says why, and the status line
// counts only the files that were tagged.
TEST(TagFromFormats, AFileWhoseNameDoesNotFitIsLeftAsItWasAndNotCounted) {
  for (Tab tab : {Tab::id3v1, Tab::id3v2}) {
    SCOPED_TRACE(tab == Tab::id3v1 ? "ID3v1.1" : "ID3v2.x");
    test::TempDir dir;
    const std::string first = dir / "01 - Ann Lee - First Song.mp3";
    const std::string odd = dir / "Ann Lee - Second Song.mp3";
    const std::string third = dir / "03 - Ann Lee - Third Song.mp3";
    for (const std::string& path : {first, odd, third}) test::WriteFile(path, test::Frames(3));
    OpsHarness h({first, odd, third});
    h.ctx.currentTab = tab;
    Tick(tab == Tab::id3v1 ? h.ctx.editor.id3v1 : h.ctx.editor.id3v2, kFieldAlbum, "editor album");
    ASSERT_TRUE(UseFilenameFormat(h.ctx, "<Track> - <Artist> - <Title>"));
    h.SelectAll();

    const BatchOutcome outcome = WriteTags(h.ctx);

    EXPECT_EQ(outcome.succeeded, 2);
    EXPECT_EQ(h.ctx.progress.statusLine, "Status: Tagged using Filename Format 2 of 3 Files");
    EXPECT_EQ(h.StatusOf(first), "OK");
    EXPECT_EQ(h.StatusOf(odd), "ERROR: The file name does not match the format");
    EXPECT_EQ(h.StatusOf(third), "OK");
    EXPECT_EQ(test::ReadFile(odd), test::Frames(3));
    const std::string thirdTitle = tab == Tab::id3v1 ? ReadV1(third).title : ReadV2(third).title;
    EXPECT_EQ(thirdTitle, "Third Song");
  }
}

// The same for the directory format: a file that does not lie in as many folders below
// the loaded folder as the format has levels, or whose folder does not fit its level.
TEST(TagFromFormats, AFileOutsideTheDirectoryFormatsFoldersIsLeftAsItWas) {
  test::TempDir dir;
  test::MakeFolder(dir / "Ann Lee - Disc");
  test::MakeFolder(dir / "Loose");
  const std::string fits = dir / "Ann Lee - Disc/a.mp3";
  const std::string top = dir / "b.mp3";
  const std::string loose = dir / "Loose/c.mp3";
  for (const std::string& path : {fits, top, loose}) test::WriteFile(path, test::Frames(3));
  OpsHarness h({fits, top, loose});
  h.ws.currentFolder = dir.path();
  ASSERT_TRUE(UseDirFormat(h.ctx, "<Current Folder>/<Artist> - <Album>/"));
  h.SelectAll();

  WriteTags(h.ctx);

  EXPECT_EQ(h.ctx.progress.statusLine, "Status: Tagged using Directory Format 1 of 3 Files");
  EXPECT_EQ(ReadV1(fits).album, "Disc");
  for (const std::string& path : {top, loose}) {
    EXPECT_EQ(h.StatusOf(path), "ERROR: The folder names do not match the directory format") << path;
    EXPECT_EQ(test::ReadFile(path), test::Frames(3)) << path;
  }
}

// Files loaded from several paths (the command line): each file's levels start below the
// deepest given folder that holds it, a file given by itself at its own folder, and a
// fixed root holds for all. The loaded folder of the window is then not used.
TEST(TagFromFormats, EachFileTakesTheRootOfThePathItWasLoadedFrom) {
  test::TempDir dir;
  for (const char* folder : {"one/Alpha", "two/Beta", "two/Beta/Gamma", "three/Delta"}) test::MakeFolder(dir / folder);
  const std::string inOne = dir / "one/Alpha/a.mp3";
  const std::string inTwo = dir / "two/Beta/Gamma/b.mp3";
  const std::string alone = dir / "three/Delta/c.mp3";
  for (const std::string& path : {inOne, inTwo, alone}) test::WriteFile(path, test::Frames(3));

  struct Case {
    const char* name;
    TaggingRoots roots;
    std::vector<std::string> albums;  // of inOne, inTwo, alone; "" for a refused file
  };
  const std::vector<Case> cases = {
      {"the given folders, the deepest first",
       TaggingRoots::FromLoadedFolders({dir / "one", dir / "two", dir / "two/Beta/"}),
       {"Alpha", "Gamma", ""}},
      {"a fixed root", TaggingRoots::Fixed(dir / "two"), {"", "Beta", ""}},
      {"a root no file has a level below", TaggingRoots::Fixed(dir / "three/Delta"), {"", "", ""}},
  };
  for (const Case& c : cases) {
    for (const std::string& path : {inOne, inTwo, alone}) test::WriteFile(path, test::Frames(3));
    OpsHarness h({inOne, inTwo, alone});
    h.ws.currentFolder = dir / "one";  // the first path, as the command line used to take for all
    h.ctx.taggingRoots = c.roots;
    ASSERT_TRUE(UseDirFormat(h.ctx, "<Current Folder>/<Album>/"));
    h.SelectAll();
    WriteTags(h.ctx);
    const std::vector<std::string> paths = {inOne, inTwo, alone};
    for (std::size_t i = 0; i < paths.size(); ++i) {
      if (c.albums[i].empty()) {
        EXPECT_EQ(h.StatusOf(paths[i]), "ERROR: The folder names do not match the directory format") << c.name;
        EXPECT_EQ(test::ReadFile(paths[i]), test::Frames(3)) << c.name;
      } else {
        EXPECT_EQ(ReadV1(paths[i]).album, c.albums[i]) << c.name << " " << paths[i];
      }
    }
  }
}

TEST(TagFromFormats, FolderValueWinsOverTheFileNameValue) {
  test::TempDir dir;
  test::MakeFolder(dir / "Folder Album");
  const std::string path = dir / "Folder Album/Name Album - Title.mp3";
  test::WriteFile(path, test::Frames(3));
  OpsHarness h({path});
  h.ws.currentFolder = dir.path();
  ASSERT_TRUE(UseFilenameFormat(h.ctx, "<Album> - <Title>"));
  ASSERT_TRUE(UseDirFormat(h.ctx, "<Current Folder>/<Album>/"));
  h.SelectAll();
  WriteTags(h.ctx);
  EXPECT_EQ(h.ctx.progress.statusLine, "Status: Tagged using Filename && Directory Format 1 of 1 Files");
  const ID3v1Record v1 = ReadV1(path);
  EXPECT_EQ(v1.album, "Folder Album");
  EXPECT_EQ(v1.title, "Title");
  EXPECT_EQ(h.ws.currentFolder, dir.path());
}

}  // namespace
}  // namespace virelo
