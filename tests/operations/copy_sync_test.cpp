// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "codecs/id3v1_file.h"
#include "codecs/id3v2.h"
#include "codecs/mpeg_header.h"
#include "model/fill_record.h"
#include "operations/batch_frame.h"
#include "operations/copy_tags.h"
#include "operations/sync_tags.h"
#include "ops_fixture.h"
#include "platform/file_system.h"
#include "support/child_process.h"
#include "support/mp3_builder.h"
#include "support/tag_builder.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::Bytes;
using test::Contains;
using test::Concat;
using test::Id3v1Fields;
using test::Id3v2Frame;
using test::Id3v2RawFrame;
using test::TextBytes;
using test::OpsHarness;
using test::TempDir;

ID3v1Record V1Of(const std::string& path) {
  ID3v1Record r;
  FillRecord(r, ID3v1File::Read(path));
  return r;
}

ID3v2Record V2Of(const std::string& path) {
  ID3v2Record r;
  FillRecord(r, ReadID3v2(path));
  return r;
}

Id3v1Fields V1Spec(std::string title, std::string artist, int track = 0, int genre = 12) {
  Id3v1Fields s;
  s.title = std::move(title);
  s.artist = std::move(artist);
  s.track = track;
  s.genre = genre;
  return s;
}

void SetOldTime(const std::string& path) {
  FileTimes old;
  old.modified = {1000000000, 123456789};
  RestoreTimes(path, old);
}

// A file without a tag of the source version has nothing to copy: its row holds only
// placeholders (empty texts, track "0", genre "Other"), which must not erase the other
// tag. The file is skipped with the reason in its status, and the batch goes on.
TEST(CopyTags, AFileWithoutTheSourceTagIsSkippedAndItsOtherTagKept) {
  const struct {
    const char* name;
    CopyDirection direction;
    Tab tab;
    const char* status;
  } cases[] = {
      {"ID3v1.1 to ID3v2.x", CopyDirection::v1ToV2, Tab::id3v2, "ERROR: No ID3v1.1 Tag"},
      {"ID3v2.x to ID3v1.1", CopyDirection::v2ToV1, Tab::id3v1, "ERROR: No ID3v2.x Tag"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const Bytes onlyV2 = Concat({test::Id3v2Tag({{"TIT2", "Song"}, {"TPE1", "Band"}, {"TALB", "Disc"},
                                                 {"TYER", "1999"}, {"COMM", "plain"}, {"TRCK", "4"}, {"TCON", "Jazz"}}),
                                 test::Frames(3)});
    const Bytes onlyV1 = Concat({test::Frames(3), test::Id3v1Tag(V1Spec("Title", "Artist", 4, 8))});
    const std::string lacking = c.direction == CopyDirection::v1ToV2 ? dir / "a.mp3" : dir / "b.mp3";
    test::WriteFile(dir / "a.mp3", onlyV2);
    test::WriteFile(dir / "b.mp3", onlyV1);
    test::WriteFile(dir / "c.mp3", Concat({test::Id3v2Tag({{"TIT2", "v2"}}), test::Frames(3),
                                           test::Id3v1Tag(V1Spec("v1", "x"))}));
    const Bytes lackingBefore = test::ReadFile(lacking);
    OpsHarness h({dir / "a.mp3", dir / "b.mp3", dir / "c.mp3"});
    h.ctx.currentTab = c.tab;
    h.settings.preferences.showCopyPageFirst = false;
    h.SelectAll();

    CopyTags(h.ctx, c.direction);

    EXPECT_EQ(test::ReadFile(lacking), lackingBefore) << c.name;
    EXPECT_EQ(h.StatusOf(lacking), c.status) << c.name;
    EXPECT_EQ(h.StatusOf(dir / "c.mp3"), "OK") << c.name;
    const std::string copiedTitle =
        c.direction == CopyDirection::v1ToV2 ? V2Of(dir / "c.mp3").title : V1Of(dir / "c.mp3").title;
    EXPECT_EQ(copiedTitle, c.direction == CopyDirection::v1ToV2 ? "v1" : "v2") << c.name;
    EXPECT_EQ(h.reporter.statusLine, "Status: Copied Tags 2 of 3 Files") << c.name;
  }
}

TEST(CopyTags, IntoID3v1TakesTheLeadingTrackNumberAndOnlyKnownGenreNames) {
  TempDir dir;
  const std::string longTitle = "A title that is far longer than thirty bytes";
  test::WriteFile(dir / "a.mp3", Concat({test::Id3v2Tag({{"TIT2", longTitle}, {"TRCK", "3/12"}, {"TCON", "(17)"}}),
                                         test::Frames(3), test::Id3v1Tag(V1Spec("old", "keep", 9, 4))}));
  test::WriteFile(dir / "b.mp3", Concat({test::Id3v2Tag({{"TPE1", "Motörhead"}, {"TCON", "Rock"}}), test::Frames(3)}));
  OpsHarness h({dir / "a.mp3", dir / "b.mp3"});
  h.ctx.currentTab = Tab::id3v1;
  h.settings.preferences.showCopyPageFirst = false;
  h.SelectAll();

  CopyTags(h.ctx, CopyDirection::v2ToV1);

  const ID3v1Record a = V1Of(dir / "a.mp3");
  EXPECT_EQ(a.title, longTitle.substr(0, 30));
  EXPECT_EQ(a.artist, "");  // an empty ID3v2 artist is copied as empty
  EXPECT_EQ(a.track, "3");
  EXPECT_EQ(a.genre, "Disco");  // "(17)" is no genre name: the genre byte stays 4
  const ID3v1Record b = V1Of(dir / "b.mp3");  // had no ID3v1.1 tag: gets one
  EXPECT_EQ(b.noTag, 0);
  EXPECT_EQ(b.artist, "Motörhead");
  EXPECT_EQ(b.genre, "Rock");
  EXPECT_EQ(b.track, "0");
}

TEST(CopyTags, CopiesOnlyTheChosenFieldsAndKeepsTheTimeWhenAsked) {
  TempDir dir;
  test::WriteFile(dir / "a.mp3", Concat({test::Id3v2Tag({{"TIT2", "v2 title"}, {"TPE1", "v2 artist"}}),
                                         test::Frames(3), test::Id3v1Tag(V1Spec("v1 title", "v1 artist"))}));
  SetOldTime(dir / "a.mp3");
  OpsHarness h({dir / "a.mp3"});
  h.settings.preferences.showCopyPageFirst = false;
  h.settings.preferences.keepFileTimes = true;
  h.settings.preferences.copyFields = {true, false, false, false, false, false, false};
  h.SelectAll();

  CopyTags(h.ctx, CopyDirection::v1ToV2);

  const ID3v2Record v2 = V2Of(dir / "a.mp3");
  EXPECT_EQ(v2.title, "v1 title");
  EXPECT_EQ(v2.artist, "v2 artist");
  EXPECT_EQ(v2.track, "");
  EXPECT_EQ(ReadTimes(dir / "a.mp3").modified.tv_sec, 1000000000);
  EXPECT_EQ(ReadTimes(dir / "a.mp3").modified.tv_nsec, 123456789);
}

// The ID3v2 texts of a file as mutagen reads them: "TIT2=…" and so on, one per line.
std::string MutagenTexts(const std::string& path) {
  return test::ShellOutput(
      "PYTHONIOENCODING=utf-8 /usr/bin/python3 -c 'import sys\n"
      "from mutagen.id3 import ID3\n"
      "t = ID3(sys.argv[1])\n"
      "for k in (\"TIT2\", \"TPE1\", \"TALB\", \"TRCK\"): print(k + \"=\" + str(t.get(k, \"\")))' '" +
      path + "' 2>&1");
}

// An ID3v1.1 text that is only what the ID3v1.1 tag keeps of the ID3v2 text (characters it
// cannot hold as "?", cut to its width, the track's leading number) carries nothing new:
// copying v1 to v2 keeps that ID3v2 field and says so, and copies the fields whose texts
// really differ.
TEST(CopyTags, IntoID3v2KeepsATextWhoseID3v1TextIsOnlyItsRendering) {
  TempDir dir;
  const std::string longAlbum = "An album title running past thirty bytes";
  const std::string v2Texts = "TIT2=Fairuz فيروز\nTPE1=Ann Lee\nTALB=" + longAlbum + "\nTRCK=3/12\n";
  test::Id3v1Fields rendered = V1Spec("Fairuz ?????", "Ann Leigh", 3);
  rendered.album = longAlbum.substr(0, 30);
  test::WriteFile(dir / "a.mp3",
                  Concat({test::Id3v2Tag({{"TIT2", "Fairuz فيروز"}, {"TPE1", "Ann Lee"}, {"TALB", longAlbum},
                                          {"TRCK", "3/12"}}),
                          test::Frames(3), test::Id3v1Tag(rendered)}));
  test::WriteFile(dir / "b.mp3", Concat({test::Id3v2Tag({{"TIT2", "Fairuz فيروز"}}), test::Frames(3),
                                         test::Id3v1Tag(V1Spec("Fairuz", "Ann Lee", 5))}));
  ASSERT_EQ(MutagenTexts(dir / "a.mp3"), v2Texts);
  OpsHarness h({dir / "a.mp3", dir / "b.mp3"});
  h.settings.preferences.showCopyPageFirst = false;
  h.settings.preferences.copyFields = {true, true, true, false, false, false, true};
  h.SelectAll();

  CopyTags(h.ctx, CopyDirection::v1ToV2);

  EXPECT_EQ(MutagenTexts(dir / "a.mp3"), "TIT2=Fairuz فيروز\nTPE1=Ann Leigh\nTALB=" + longAlbum + "\nTRCK=3/12\n");
  EXPECT_EQ(MutagenTexts(dir / "b.mp3"), "TIT2=Fairuz\nTPE1=Ann Lee\nTALB=\nTRCK=5\n");
  EXPECT_EQ(h.StatusOf(dir / "a.mp3"), "OK: Title, Album, Track kept, the ID3v1.1 texts are their ID3v1.1 renderings");
  EXPECT_EQ(h.StatusOf(dir / "b.mp3"), "OK");
  EXPECT_EQ(h.reporter.statusLine, "Status: Copied Tags 2 of 2 Files");
  EXPECT_EQ(h.ws.id3v2Records[0].title, "Fairuz فيروز");
}

TEST(CopyTags, ACancelledPromptChangesNothingAndTheNextCommandRuns) {
  TempDir dir;
  const Bytes content = Concat({test::Frames(3), test::Id3v1Tag(V1Spec("t", "a"))});
  test::WriteFile(dir / "a.mp3", content);
  OpsHarness h({dir / "a.mp3"});
  h.SelectAll();
  int prompts = 0;

  CopyTags(h.ctx, CopyDirection::v1ToV2, [&] { return ++prompts, false; });
  EXPECT_EQ(prompts, 1);
  EXPECT_EQ(test::ReadFile(dir / "a.mp3"), content);
  EXPECT_TRUE(h.ctx.ready);

  // The prompt may change the fields to copy; the copy uses them.
  CopyTags(h.ctx, CopyDirection::v1ToV2, [&] {
    h.settings.preferences.copyFields = {false, true, false, false, false, false, false};
    return true;
  });
  EXPECT_EQ(V2Of(dir / "a.mp3").artist, "a");
  EXPECT_EQ(V2Of(dir / "a.mp3").title, "");
}

TEST(CopyTags, AFileThatVanishedFailsAloneAndTheOthersAreCopied) {
  TempDir dir;
  for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) {
    test::WriteFile(dir / name, Concat({test::Frames(2), test::Id3v1Tag(V1Spec(name, "x"))}));
  }
  OpsHarness h({dir / "a.mp3", dir / "b.mp3", dir / "c.mp3"});
  h.settings.preferences.showCopyPageFirst = false;
  h.SelectAll();
  RemoveFile(dir / "b.mp3");

  CopyTags(h.ctx, CopyDirection::v1ToV2);

  EXPECT_EQ(V2Of(dir / "a.mp3").title, "a.mp3");
  EXPECT_EQ(V2Of(dir / "c.mp3").title, "c.mp3");
  EXPECT_EQ(h.StatusOf(dir / "b.mp3"), "ERROR: The file was not found.");
  EXPECT_EQ(h.StatusOf(dir / "c.mp3"), "OK");
  EXPECT_EQ(h.reporter.statusLine, "Status: Copied Tags 2 of 3 Files");
}

TEST(SyncTags, FillsWhatEachVersionLacksAndNeitherWinsWhereBothHaveAValue) {
  TempDir dir;
  Id3v1Fields v1 = V1Spec("A", "", 5, 17);
  v1.album = "Only in v1";
  test::WriteFile(dir / "a.mp3", Concat({test::Id3v2Tag({{"TIT2", "B"}, {"TPE1", "C"}, {"TCON", "Other"}}),
                                         test::Frames(3), test::Id3v1Tag(v1)}));
  OpsHarness h({dir / "a.mp3"});
  h.ctx.currentTab = Tab::id3v2;
  h.SelectAll();

  SyncTags(h.ctx);

  const ID3v1Record r1 = V1Of(dir / "a.mp3");
  const ID3v2Record r2 = V2Of(dir / "a.mp3");
  EXPECT_EQ(r1.title, "A");
  EXPECT_EQ(r2.title, "B");
  EXPECT_EQ(r1.artist, "C");
  EXPECT_EQ(r2.album, "Only in v1");
  EXPECT_EQ(r2.genre, "Rock");
  EXPECT_EQ(r2.track, "5");
  EXPECT_EQ(h.reporter.statusLine, "Status: Synchronized Tags 1 of 1 Files");
}

// Both tags change through one open of the file: the ID3v1.1 tag in place, then the
// ID3v2 tag through a copy that replaces the file. Both rows must show the new file.
TEST(SyncTags, BothRowsShowTheFileAfterAnID3v2RewriteThroughACopy) {
  TempDir dir;
  const std::string path = dir / "a.mp3";
  test::WriteFile(path, Concat({test::Id3v2Tag({{"TPE1", "Artist"}}), test::Frames(3), test::Id3v1Tag(V1Spec("Title", ""))}));
  const std::int64_t sizeBefore = static_cast<std::int64_t>(test::ReadFile(path).size());
  OpsHarness h({path});
  h.SelectAll();

  SyncTags(h.ctx);

  EXPECT_EQ(h.StatusOf(path), "OK");
  EXPECT_EQ(V1Of(path).artist, "Artist");
  EXPECT_EQ(V2Of(path).title, "Title");
  EXPECT_EQ(h.ws.id3v1Records[0].artist, "Artist");
  EXPECT_EQ(h.ws.id3v2Records[0].title, "Title");
  EXPECT_EQ(h.ws.id3v2Records[0].artist, "Artist");
  FileStatus status;
  ASSERT_EQ(GetFileStatus(path, status), 0);
  EXPECT_GT(status.size, sizeBefore);
  MpegHeader header;
  header.Analyse(path);
  EXPECT_EQ(h.ws.mpegHeaders[0].fileSize, header.Describe().fileSize);
}

// The placeholders of a missing tag (empty texts, track "0", genre "Other") never flow
// into the other tag: synchronising only fills the missing tag from the present one.
TEST(SyncTags, AMissingID3v2TagIsFilledAndTheID3v1TagKeptByteForByte) {
  TempDir dir;
  Id3v1Fields v1 = V1Spec("Title", "Artist", 6, 17);
  v1.album = "Album";
  v1.year = "1987";
  v1.comment = "Comment";
  const Bytes tagged = Concat({test::Frames(3), test::Id3v1Tag(v1)});
  test::WriteFile(dir / "a.mp3", tagged);
  OpsHarness h({dir / "a.mp3"});
  h.SelectAll();

  SyncTags(h.ctx);

  const Bytes after = test::ReadFile(dir / "a.mp3");
  ASSERT_GE(after.size(), 128u);
  EXPECT_TRUE(std::equal(after.end() - 128, after.end(), tagged.end() - 128));
  const ID3v2Record r2 = V2Of(dir / "a.mp3");
  EXPECT_EQ(r2.title, "Title");
  EXPECT_EQ(r2.album, "Album");
  EXPECT_EQ(r2.year, "1987");
  EXPECT_EQ(r2.comment, "Comment");
  EXPECT_EQ(r2.track, "6");
  EXPECT_EQ(r2.genre, "Rock");
}

TEST(SyncTags, AFullID3v2TagIsNotRewrittenWhenOnlyTheID3v1TagLacksValues) {
  TempDir dir;
  const Bytes tagged = Concat({test::Id3v2Tag({{"TIT2", "T"}, {"TPE1", "A"}, {"TALB", "L"}, {"TYER", "2001"},
                                               {"COMM", "c"}, {"TRCK", "7/9"}, {"TCON", "Jazz"}},
                                              3, 64),
                               test::Frames(3)});
  test::WriteFile(dir / "a.mp3", tagged);
  OpsHarness h({dir / "a.mp3"});
  h.SelectAll();

  SyncTags(h.ctx);

  const Bytes after = test::ReadFile(dir / "a.mp3");
  ASSERT_EQ(after.size(), tagged.size() + 128);
  EXPECT_TRUE(std::equal(tagged.begin(), tagged.end(), after.begin()));
  const ID3v1Record r1 = V1Of(dir / "a.mp3");
  EXPECT_EQ(r1.title, "T");
  EXPECT_EQ(r1.year, "2001");
  EXPECT_EQ(r1.track, "7");
  EXPECT_EQ(r1.genre, "Jazz");
}

// An ID3v2.3 album in UTF-16 without a byte-order mark (as other readers take it:
// little-endian) and an encrypted title: neither is empty, whatever the ID3v1.1 tag
// holds. Synchronising keeps both frames byte for byte; a copy into ID3v2 replaces the
// album it can read, never the title it cannot.
TEST(SyncTags, UndecodedAndUnmarkedID3v2FramesArePresentAndKept) {
  const Bytes album = Id3v2RawFrame("TALB", Concat({{1}, {'D', 0, 'i', 0, 's', 0, 'c', 0}}), 3);
  // Encrypted (flag 0x0040): the method byte, then data nobody here can read.
  const Bytes title = Id3v2RawFrame("TIT2", {0x80, 0x13, 0x37, 0x42, 0x99}, 3, 0x0040);
  Id3v1Fields v1 = V1Spec("v1 title", "v1 artist");
  v1.album = "v1 album";
  for (const bool sync : {true, false}) {
    SCOPED_TRACE(sync ? "sync" : "copy into ID3v2");
    TempDir dir;
    const std::string path = dir / "a.mp3";
    test::WriteFile(path,
                    Concat({test::Id3v2TagOfFrames({title, album}, 3, 64), test::Frames(3), test::Id3v1Tag(v1)}));
    OpsHarness h({path});
    h.SelectAll();
    EXPECT_EQ(h.ws.id3v2Records[0].album, "Disc");

    if (sync) {
      SyncTags(h.ctx);
    } else {
      CopyTags(h.ctx, CopyDirection::v1ToV2);
    }

    const Bytes after = test::ReadFile(path);
    EXPECT_TRUE(Contains(after, title)) << "the encrypted title changed";
    EXPECT_EQ(Contains(after, album), sync);
    const std::string albumNow = sync ? "Disc" : "v1 album";
    EXPECT_EQ(V2Of(path).album, albumNow);
    EXPECT_EQ(V2Of(path).artist, "v1 artist");
    EXPECT_EQ(test::ShellOutput("/usr/bin/python3 -c 'import sys; from mutagen.id3 import ID3; "
                                "print(ID3(sys.argv[1])[\"TALB\"].text[0])' '" + path + "'"),
              albumNow + "\n");
  }
}

// The reverse copy: an ID3v2 title that could not be decoded reads empty, but must not
// empty the ID3v1.1 title.
TEST(CopyTags, AnUndecodedID3v2FrameDoesNotEmptyTheID3v1Field) {
  TempDir dir;
  const std::string path = dir / "a.mp3";
  const Bytes title = Id3v2RawFrame("TIT2", {0x80, 0x13, 0x37, 0x42, 0x99}, 3, 0x0040);
  const Bytes artist = Id3v2RawFrame("TPE1", Concat({{0}, TextBytes("Band")}), 3);
  test::WriteFile(path, Concat({test::Id3v2TagOfFrames({title, artist}, 3, 64), test::Frames(3),
                                test::Id3v1Tag(V1Spec("v1 title", "v1 artist"))}));
  OpsHarness h({path});
  h.SelectAll();

  CopyTags(h.ctx, CopyDirection::v2ToV1);

  EXPECT_EQ(V1Of(path).title, "v1 title");
  EXPECT_EQ(V1Of(path).artist, "Band");
}

}  // namespace
}  // namespace virelo
