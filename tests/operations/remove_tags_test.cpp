// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "codecs/id3v1_file.h"
#include "codecs/id3v2.h"
#include "operations/clean_id3v1_tags.h"
#include "operations/delete_files.h"
#include "operations/list_rows.h"
#include "operations/remove_non_id3_tags.h"
#include "operations/remove_tags.h"
#include "ops_fixture.h"
#include "platform/file_error.h"
#include "platform/file_system.h"
#include "support/mp3_builder.h"
#include "support/small_volume.h"
#include "support/tag_builder.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::Bytes;
using test::Concat;
using test::OpsHarness;
using test::TempDir;

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A Lyrics3 v2 tag holding the lyrics field alone.
Bytes Lyrics3v2(const std::string& lyrics) {
  // Five digits plus snprintf's terminating zero fill the 6 bytes. The 7-byte size buffer below
  // holds six digits the same way.
  char length[6];
  std::snprintf(length, sizeof length, "%05zu", lyrics.size());
  const std::string body = "LYRICSBEGIN" + std::string("LYR") + length + lyrics;
  char size[7];
  std::snprintf(size, sizeof size, "%06zu", body.size());
  return Text(body + size + "LYRICS200");
}

// An ID3v2.3 tag of exactly `total` bytes: one text frame, the rest padding.
Bytes Id3v2TagOfSize(int total) {
  // The padding is the wanted total minus the size of the same tag without padding, so total must
  // be at least that size.
  const int framed = static_cast<int>(test::Id3v2Tag({{"TIT2", "x"}}).size());
  return test::Id3v2Tag({{"TIT2", "x"}}, 3, total - framed);
}

Bytes V1Tag(const std::string& title) {
  test::Id3v1Fields shape;
  shape.title = title;
  return test::Id3v1Tag(shape);
}

// A copy of an ID3v2 tag whose size field claims `total` bytes of tag.
Bytes ClaimingSize(Bytes tag, int total) {
  // The ID3v2 size counts the bytes after the 10-byte header and is stored at offsets 6 to 9, 7
  // bits per byte. A total of 1000 gives a body of 990, stored as 0, 0, 7, 94 (7 × 128 + 94).
  const int body = total - 10;
  for (int i = 0; i < 4; ++i) tag[6 + i] = static_cast<std::uint8_t>((body >> (7 * (3 - i))) & 0x7F);
  return tag;
}

// An APE tag without a header whose footer claims `extra` bytes more than it holds.
Bytes ApeClaimingMore(int extra) {
  // The APE footer is the last 32 bytes, and its 4-byte little-endian tag size starts at footer
  // offset 12. The footer's low size byte is raised by extra, and the result is written back over
  // all 4 bytes.
  Bytes ape = test::ApeTag("Title", "Ape", false);
  const std::size_t sizeField = ape.size() - 32 + 12;
  const int claimed = ape[sizeField] + extra;
  for (int i = 0; i < 4; ++i) ape[sizeField + i] = static_cast<std::uint8_t>(claimed >> (8 * i));
  return ape;
}

// An old modification time of 1000000000 s and 5 ns makes any later rewrite of the file show up as
// a changed time.
void SetOldTime(const std::string& path) {
  FileTimes old;
  old.modified = {1000000000, 5};
  RestoreTimes(path, old);
}

// With no tab set, the batch runs on the ID3v1 tab. b.mp3 has no tag to cut, yet it still counts
// as done, giving 2 of 2.
TEST(RemoveTags, OnTheID3v1TabCutsTheLast128BytesOnlyWhenTheyAreATag) {
  TempDir dir;
  const Bytes audio = test::Frames(3);
  test::WriteFile(dir / "a.mp3", Concat({audio, V1Tag("x")}));
  test::WriteFile(dir / "b.mp3", audio);
  OpsHarness h({dir / "a.mp3", dir / "b.mp3"});
  h.SelectAll();

  RemoveTags(h.ctx);

  EXPECT_EQ(test::ReadFile(dir / "a.mp3"), audio);
  EXPECT_EQ(test::ReadFile(dir / "b.mp3"), audio);
  // The row is read again after the cut, so it reports no tag.
  EXPECT_EQ(h.ws.id3v1Rows[0]->noTag, 1);
  EXPECT_EQ(h.reporter.statusLine, "Status: Removed All Tags 2 of 2 Files");
}

// b.mp3 has no MPEG frame. The load records its header position as 0, the removal leaves it byte
// for byte, and it still counts as done.
TEST(RemoveTags, OnTheID3v2TabCutsUpToTheAudioKeepsTheTimeAndRefreshesBothRows) {
  TempDir dir;
  const Bytes audio = Concat({test::Frames(4), V1Tag("v1")});
  test::WriteFile(dir / "a.mp3", Concat({Id3v2TagOfSize(4096), audio}));
  const Bytes noFrame(300, 0x11);
  test::WriteFile(dir / "b.mp3", noFrame);
  SetOldTime(dir / "a.mp3");
  OpsHarness h({dir / "a.mp3", dir / "b.mp3"});
  h.ctx.currentTab = Tab::id3v2;
  // With keepFileTimes set, the old time from SetOldTime must survive the rewrite.
  h.settings.preferences.keepFileTimes = true;
  h.SelectAll();
  ASSERT_EQ(h.ws.mpegHeaders[0].headerPosition, "4096 bytes");
  ASSERT_EQ(h.ws.mpegHeaders[1].headerPosition, "0 bytes");

  RemoveTags(h.ctx);

  EXPECT_EQ(test::ReadFile(dir / "a.mp3"), audio);
  EXPECT_EQ(test::ReadFile(dir / "b.mp3"), noFrame);
  EXPECT_EQ(ReadTimes(dir / "a.mp3").modified.tv_sec, 1000000000);
  // Both rows are refreshed after the cut: the header now starts at 0, and the ID3v1 row still
  // shows its tag.
  EXPECT_EQ(h.ws.mpegHeaders[0].headerPosition, "0 bytes");
  EXPECT_EQ(h.ws.id3v2Rows[0]->noTag, 1);
  EXPECT_EQ(h.ws.id3v1Rows[0]->title, "v1");
  EXPECT_EQ(h.reporter.statusLine, "Status: Removed All Tags 2 of 2 Files");
}

// Loading and removing may be minutes apart in the desktop program; another program may
// rewrite the file in between. The cut follows the file as it is at the removal.
TEST(RemoveTags, TheID3v2TabCutsTheTagTheFileHasNowNotTheOneSeenAtTheLoad) {
  // Each file is loaded in one shape and rewritten in another before the removal. Every case must
  // end as the same audio with status OK.
  TempDir dir;
  const Bytes audio = Concat({test::Frames(12), V1Tag("v1")});
  const int frame = test::FrameLength();
  struct Case {
    const char* name;
    Bytes atLoad;
    Bytes now;
  };
  const std::vector<Case> cases = {
      {"a tag two frames shorter", Concat({Id3v2TagOfSize(4096), audio}),
       Concat({Id3v2TagOfSize(4096 - 2 * frame), audio})},
      {"a longer tag", Concat({Id3v2TagOfSize(1024), audio}), Concat({Id3v2TagOfSize(4096), audio})},
      {"junk in front of the audio instead of a tag", Concat({Id3v2TagOfSize(1024), audio}),
       Concat({Bytes(300, 0x55), audio})},
      {"no tag any more", Concat({Id3v2TagOfSize(1024), audio}), audio},
  };
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    paths.push_back(dir / test::NumberedMp3Name("f", i));
    test::WriteFile(paths[i], cases[i].atLoad);
  }
  OpsHarness h(paths);
  h.ctx.currentTab = Tab::id3v2;
  h.SelectAll();
  // The files are rewritten after the harness loaded them, so the stored header positions are
  // stale.
  for (std::size_t i = 0; i < cases.size(); ++i) test::WriteFile(paths[i], cases[i].now);

  RemoveTags(h.ctx);

  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(test::ReadFile(paths[i]), audio);
    EXPECT_EQ(h.StatusOf(paths[i]), "OK");
  }
}

TEST(RemoveTags, TheID3v2TabRefusesWhenTheCutWouldTakeAudio) {
  TempDir dir;
  const Bytes audio = test::Frames(12);
  // The tag holds 200 bytes but claims 1000: the load finds a frame behind 1000, and all
  // in front of it would go, two audio frames with it.
  const Bytes damaged = Concat({ClaimingSize(Id3v2TagOfSize(200), 1000), audio});
  test::WriteFile(dir / "damaged.mp3", damaged);
  test::WriteFile(dir / "gone.mp3", Concat({Id3v2TagOfSize(1024), audio}));
  OpsHarness h({dir / "damaged.mp3", dir / "gone.mp3"});
  h.ctx.currentTab = Tab::id3v2;
  h.SelectAll();
  // The load places the first frame 2 frames past the real tag's 200 bytes, so a cut there would
  // take 2 frames of audio.
  ASSERT_EQ(h.ws.mpegHeaders[0].headerPosition, std::to_string(200 + 2 * test::FrameLength()) + " bytes");
  const Bytes noAudio(3000, 0x11);  // rewritten since the load, without a frame
  test::WriteFile(dir / "gone.mp3", noAudio);

  RemoveTags(h.ctx);

  EXPECT_EQ(test::ReadFile(dir / "damaged.mp3"), damaged);
  EXPECT_EQ(h.StatusOf(dir / "damaged.mp3"), "ERROR: The ID3v2 tag's size reaches into the audio; nothing was removed");
  EXPECT_EQ(test::ReadFile(dir / "gone.mp3"), noAudio);
  EXPECT_EQ(h.StatusOf(dir / "gone.mp3"), "ERROR: No MPEG audio frame was found; nothing was removed");
  // Neither file counts as done, and both keep their bytes.
  EXPECT_EQ(h.reporter.statusLine, "Status: Removed All Tags 0 of 2 Files");
}

// The loaded record still says the file has a tag, but the removal checks the file's last 128
// bytes again and finds nothing to cut.
TEST(RemoveTags, TheID3v1TabCutsOnlyWhatIsATagAtTheRemoval) {
  TempDir dir;
  const Bytes audio = test::Frames(3);
  test::WriteFile(dir / "a.mp3", Concat({audio, V1Tag("x")}));
  OpsHarness h({dir / "a.mp3"});
  h.SelectAll();
  ASSERT_EQ(h.ws.id3v1Rows[0]->noTag, 0);
  test::WriteFile(dir / "a.mp3", audio);  // another program removed the tag since the load

  RemoveTags(h.ctx);

  EXPECT_EQ(test::ReadFile(dir / "a.mp3"), audio);
  // Finding no tag at the removal counts as success, not as an error.
  EXPECT_EQ(h.StatusOf(dir / "a.mp3"), "OK");
}

// On a 64 KiB volume, a copy of the audio cannot fit beside the 40 KiB file, so the removal fails
// with a full disk.
TEST(RemoveTags, AFullDiskDuringTheID3v2RemovalLeavesTheFileAndShowsTheError) {
  test::SmallVolume volume(64);
  if (!volume.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
  const Bytes content = Concat({Id3v2TagOfSize(4096), test::Frames(87)});
  test::WriteFile(volume / "a.mp3", content);
  OpsHarness h({volume / "a.mp3"});
  h.ctx.currentTab = Tab::id3v2;
  h.SelectAll();

  RemoveTags(h.ctx);

  EXPECT_EQ(test::ReadFile(volume / "a.mp3"), content);
  // The full-disk failure appears as the file's status, and the original bytes stay.
  EXPECT_EQ(h.StatusOf(volume / "a.mp3"), "ERROR: The disk is full.");
  EXPECT_EQ(h.reporter.statusLine, "Status: Removed All Tags 0 of 1 Files");
}

// On the lyrics tab, RemoveTags removes only the USLT frame and keeps the title frame. The status
// names lyrics, not tags.
TEST(RemoveTags, OnTheLyricsTabRemovesTheLyricsAndKeepsTheOtherFrames) {
  TempDir dir;
  test::WriteFile(dir / "a.mp3",
                  Concat({test::Id3v2Tag({{"TIT2", "Song"}, {"USLT", "\x1fla la"}}), test::Frames(3)}));
  OpsHarness h({dir / "a.mp3"});
  h.ctx.currentTab = Tab::lyrics;
  h.SelectAll();
  ASSERT_EQ(h.ws.id3v2Rows[0]->noLyrics, 0);

  RemoveTags(h.ctx);

  EXPECT_EQ(ReadID3v2Lyrics(dir / "a.mp3"), "");
  EXPECT_EQ(h.ws.id3v2Rows[0]->noLyrics, 1);
  EXPECT_EQ(h.ws.id3v2Rows[0]->title, "Song");
  EXPECT_EQ(h.reporter.statusLine, "Status: Removed All Lyrics 1 of 1 Files");
}

// The Lyrics3 tag sits between the audio and the ID3v1 tag. Only it is cut, so the ID3v2 tag, the
// frames and the ID3v1 tag all remain.
TEST(RemoveNonID3Tags, CutsTheLyrics3TagAndKeepsTheID3Tags) {
  TempDir dir;
  const Bytes front = Concat({test::Id3v2Tag({{"TIT2", "t"}}), test::Frames(3)});
  test::WriteFile(dir / "a.mp3", Concat({front, Lyrics3v2("words"), V1Tag("v1")}));
  OpsHarness h({dir / "a.mp3"});
  h.SelectAll();

  RemoveNonID3Tags(h.ctx);

  EXPECT_EQ(test::ReadFile(dir / "a.mp3"), Concat({front, V1Tag("v1")}));
  EXPECT_EQ(h.reporter.statusLine, "Status: Removed All Non-ID3 Tags 1 of 1 Files");
}

// Only tags that add up are cut; a size that cannot be trusted would cut audio.
TEST(RemoveNonID3Tags, CutsCompleteAPETagsAndRefusesDamagedOnesWithTheReason) {
  TempDir dir;
  const Bytes front = Concat({test::Id3v2Tag({{"TIT2", "t"}}), test::Frames(30)});  // > 10 KiB of audio
  Bytes badLyricsSize = Lyrics3v2("words");
  // The tag ends with the 6-digit size and "LYRICS200", 15 bytes in all. Index size − 12 is the
  // size's fourth digit, and 'x' makes it non-numeric.
  badLyricsSize[badLyricsSize.size() - 12] = 'x';
  struct Case {
    const char* name;
    Bytes before;
    Bytes after;  // empty: the file must stay as it was
    std::string status;
  };
  const std::vector<Case> cases = {
      {"APE without a header", Concat({front, test::ApeTag("A", "B", false), V1Tag("v1")}),
       Concat({front, V1Tag("v1")}), "OK"},
      {"APE with a header and Lyrics3", Concat({front, test::ApeTag("A", "B", true), Lyrics3v2("w")}), front, "OK"},
      {"APE footer claiming 10 KiB more", Concat({front, ApeClaimingMore(10240), V1Tag("v1")}), {},
       "ERROR: The APE tag is damaged; nothing was removed"},
      {"Lyrics3 with a damaged size", Concat({front, badLyricsSize, V1Tag("v1")}), {},
       "ERROR: The Lyrics3 tag is damaged; nothing was removed"},
  };
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    paths.push_back(dir / test::NumberedMp3Name("f", i));
    test::WriteFile(paths[i], cases[i].before);
  }
  OpsHarness h(paths);
  h.SelectAll();

  RemoveNonID3Tags(h.ctx);

  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    // An empty after means the file must be unchanged, so its bytes are compared with before.
    EXPECT_EQ(test::ReadFile(paths[i]), cases[i].after.empty() ? cases[i].before : cases[i].after);
    EXPECT_EQ(h.StatusOf(paths[i]), cases[i].status);
  }
}

// Neither file has a non-ID3 tag. The unchanged modification time proves the file was not
// rewritten, not only that its bytes match.
TEST(RemoveNonID3Tags, LeavesAFileWithNothingButID3TagsUnwritten) {
  TempDir dir;
  const std::vector<Bytes> contents = {Concat({test::Frames(3), V1Tag("v1")}), test::Frames(3)};
  for (std::size_t i = 0; i < contents.size(); ++i) {
    const std::string path = dir / test::NumberedMp3Name("f", i);
    test::WriteFile(path, contents[i]);
    SetOldTime(path);
    RemoveNonID3File(path);
    EXPECT_EQ(test::ReadFile(path), contents[i]);
    EXPECT_EQ(ReadTimes(path).modified.tv_sec, 1000000000) << "the file was written";
  }
}

TEST(CleanID3v1Tags, CleansThePaddingAndCountsAFileWithoutATagAsDone) {
  TempDir dir;
  Bytes dirty = V1Tag("Title");
  // The title starts after the 3 bytes "TAG" and fills offsets 3 to 7. Offset 8 becomes a space,
  // the title's first zero is then at 9, and offset 10 holds garbage behind it.
  dirty[3 + 5] = ' ';    // trailing white space after the title
  dirty[3 + 7] = 'x';    // garbage after the title's first zero byte
  test::WriteFile(dir / "a.mp3", Concat({test::Frames(2), dirty}));
  test::WriteFile(dir / "b.mp3", test::Frames(2));
  OpsHarness h({dir / "a.mp3", dir / "b.mp3"});
  h.ctx.currentTab = Tab::lyrics;  // works on any tab
  h.SelectAll();

  CleanID3v1Tags(h.ctx);

  // Cleaning makes the tag equal to a freshly built one with the same title.
  EXPECT_EQ(test::ReadFile(dir / "a.mp3"), Concat({test::Frames(2), V1Tag("Title")}));
  // The file without a tag is left as it is but counted in the 2 of 2.
  EXPECT_EQ(test::ReadFile(dir / "b.mp3"), test::Frames(2));
  EXPECT_EQ(h.reporter.statusLine, "Status: Cleaned ID3v1.1 Tags 2 of 2 Files");
}

// A trash that records what it was asked and refuses the paths it is told to refuse.
class FakeTrash : public Trash {
 public:
  // Stores the count the operation asks to confirm and answers with answer.
  bool confirmMove(int count) override {
    confirmedCount = count;
    return answer;
  }
  // Refused paths are checked before the out-of-memory path. A refused path reports its error
  // number through failure and moves nothing. Only a successful move is recorded.
  bool moveToTrash(const std::string& path, TrashFailure& failure) override {
    if (refuse.count(path)) {
      failure.osError = refuse[path];
      return false;
    }
    if (path == outOfMemory) throw std::bad_alloc();
    moved.push_back(path);
    return true;
  }
  // The confirmation's reply. false makes the operation decline.
  bool answer = true;
  int confirmedCount = -1;
  // A map from path to the OS error number its move reports.
  std::map<std::string, int> refuse;
  std::string outOfMemory;  // the path whose move runs out of memory
  // The paths moved, in the order the operation asked.
  std::vector<std::string> moved;
};

TEST(DeleteFiles, TakesTheTrashedFilesOutOfBothViewsAndKeepsTheFailedOnes) {
  TempDir dir;
  std::vector<std::string> paths;
  for (const char* name : {"a.mp3", "b.mp3", "c.mp3", "d.mp3"}) {
    paths.push_back(dir / name);
    test::WriteFile(paths.back(), test::Frames(1));
  }
  OpsHarness h(paths);
  // The ID3v2 list becomes d, b, c, a, so the test can see that each list keeps its own order
  // after the delete.
  std::swap(h.ws.id3v2Rows[0], h.ws.id3v2Rows[3]);  // the other list in another order
  // The selection indexes the ID3v1 list, a, b, c, d, so rows 2, 0, 1 are c, a and b.
  h.ctx.selectedRows = {2, 0, 1};
  FakeTrash trash;
  trash.refuse[paths[1]] = EXDEV;

  const BatchOutcome outcome = DeleteFiles(h.ctx, trash);

  EXPECT_EQ(trash.confirmedCount, 3);
  // The moves happen in list order, a then c, not in selection order. b is refused.
  EXPECT_EQ(trash.moved, (std::vector<std::string>{paths[0], paths[2]}));
  EXPECT_EQ(outcome.failed(), 1);
  ASSERT_EQ(RowCount(h.ws, ListKind::v1), 2);
  ASSERT_EQ(RowCount(h.ws, ListKind::v2), 2);
  EXPECT_EQ(RowPath(h.ws, ListKind::v1, 0), paths[1]);
  EXPECT_EQ(RowPath(h.ws, ListKind::v1, 1), paths[3]);
  EXPECT_EQ(RowPath(h.ws, ListKind::v2, 0), paths[3]);
  EXPECT_EQ(RowPath(h.ws, ListKind::v2, 1), paths[1]);
  // The records themselves stay, so the refused file keeps its status, and StatusOf still finds
  // it.
  EXPECT_EQ(h.ws.locations.size(), 4u);  // the records stay until the next load
  EXPECT_EQ(h.StatusOf(paths[1]), "ERROR: " + OsErrorText(EXDEV));
  EXPECT_TRUE(h.ctx.selectedRows.empty());
  // The status line shows how many files are left listed.
  EXPECT_EQ(h.reporter.statusLine, "Status: 2 Files");
}

// A file whose move fails in any way is recorded in its Status like any batch's file, and
// the other files still go to the trash.
TEST(DeleteFiles, AFailureOfTheTrashStaysWithItsFile) {
  TempDir dir;
  std::vector<std::string> paths;
  for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) {
    paths.push_back(dir / name);
    test::WriteFile(paths.back(), test::Frames(1));
  }
  OpsHarness h(paths);
  h.SelectAll();
  FakeTrash trash;
  // A bad_alloc thrown by one move is caught and recorded against that file only.
  trash.outOfMemory = paths[1];

  const BatchOutcome outcome = DeleteFiles(h.ctx, trash);

  EXPECT_EQ(trash.moved, (std::vector<std::string>{paths[0], paths[2]}));
  EXPECT_EQ(outcome.failed(), 1);
  ASSERT_EQ(RowCount(h.ws, ListKind::v1), 1);
  EXPECT_EQ(RowPath(h.ws, ListKind::v1, 0), paths[1]);
  EXPECT_EQ(h.StatusOf(paths[1]), "ERROR: " + std::string(kNoMemoryForWorkText));
  EXPECT_EQ(h.reporter.statusLine, "Status: 1 Files");
  // After the failure the context is ready again, so a later operation can run.
  EXPECT_TRUE(h.ctx.ready);
}

TEST(DeleteFiles, ADeclinedConfirmationDeletesNothingAndRefreshesTheList) {
  TempDir dir;
  test::WriteFile(dir / "a.mp3", test::Frames(1));
  OpsHarness h({dir / "a.mp3"});
  h.SelectAll();
  FakeTrash trash;
  trash.answer = false;
  int refreshes = 0;

  // The third argument is called when the list is refreshed. A declined confirmation still
  // refreshes once and moves nothing.
  DeleteFiles(h.ctx, trash, [&] { ++refreshes; });

  EXPECT_TRUE(trash.moved.empty());
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(RowCount(h.ws, ListKind::v1), 1);
  EXPECT_TRUE(h.ctx.ready);

  h.ctx.selectedRows.clear();
  // With nothing selected, the operation reports the message and does not ask for a confirmation.
  DeleteFiles(h.ctx, trash);
  EXPECT_EQ(h.reporter.messages, std::vector<std::string>{"No items were selected!\n"});
}

}  // namespace
}  // namespace virelo
