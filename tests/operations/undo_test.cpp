// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "operations/delete_files.h"
#include "operations/formats_in_use.h"
#include "operations/list_rows.h"
#include "operations/remove_non_id3_tags.h"
#include "operations/remove_tags.h"
#include "operations/rename_files.h"
#include "operations/undo_batch.h"
#include "operations/undo_file.h"
#include "operations/undo_journal.h"
#include "operations/write_tags.h"
#include "ops_fixture.h"
#include "platform/file_system.h"
#include "support/child_process.h"
#include "support/mp3_builder.h"
#include "support/tag_builder.h"
#include "support/temp_dir.h"
#include "support/traced_run.h"

namespace virelo {
namespace {

using test::Bytes;
using test::Concat;
using test::OpsHarness;
using test::TempDir;

bool Exists(const std::string& path) {
  FileStatus status;
  return GetFileStatus(path, status) == 0;
}

// EXPECT rather than ASSERT, because this helper returns a value; on a failed status call the test
// still fails.
ino_t InodeOf(const std::string& path) {
  FileStatus status;
  EXPECT_EQ(GetFileStatus(path, status), 0);
  return status.inode;
}

// Switches to the ID3v2 tab and ticks only the title, so WriteTags writes just that field.
void TickV2Title(OperationContext& ctx, const std::string& title) {
  ctx.currentTab = Tab::id3v2;
  ctx.editor.id3v2[kFieldTitle].text = title;
  ctx.editor.id3v2[kFieldTitle].checked = true;
}

// A batch over the files of a folder, with the journal of a folder beside them.
struct JournalledBatch {
  // Declared first, so it is destroyed last and the folder outlives the journal and harness that
  // use files in it.
  TempDir dir;
  std::unique_ptr<UndoJournal> journal;
  // Declared after the journal, so it is destroyed before it, while the raw pointer that
  // ctx.journal holds still leads to a live object.
  std::unique_ptr<OpsHarness> h;
  std::vector<std::string> paths;
  // The content of each file as written before the batch, compared against after the undo.
  std::vector<Bytes> before;

  // Files are named f0.mp3, f1.mp3 and so on in the order given; limit caps the bytes the journal
  // may use.
  void Files(const std::vector<Bytes>& contents, std::int64_t limit = UndoJournal::kDefaultLimit) {
    for (std::size_t i = 0; i < contents.size(); ++i) {
      paths.push_back(dir / ("f" + std::to_string(i) + ".mp3"));
      test::WriteFile(paths.back(), contents[i]);
      before.push_back(contents[i]);
    }
    journal = std::make_unique<UndoJournal>(dir / "cache/virelo/undo", limit);
    h = std::make_unique<OpsHarness>(paths);
    h->ws.currentFolder = dir.path();
    h->ctx.journal = journal.get();
    h->SelectAll();
  }
  // Undoes through a journal object of its own, as the next run of the program would.
  BatchOutcome Undo() {
    // A second journal over the same folder sees only what the first one wrote to disk, so an undo
    // that works here does not depend on state kept in memory.
    UndoJournal reread(dir / "cache/virelo/undo");
    return UndoLastBatch(h->ctx, reread);
  }
};

struct ByteCase {
  const char* name;
  Bytes file;
  std::function<void(OperationContext&)> batch;
  bool inPlace;  // the undo writes over the tags in place (the file keeps its inode)
};

TEST(Undo, GivesEveryFileBackItsBytesInPlaceOrThroughACopy) {
  const Bytes audio = test::Frames(4);
  const Bytes apeAndV1 = Concat({test::ApeTag("Artist", "Ape", true), test::Id3v1TagWithTitle("Old")});
  const std::vector<ByteCase> cases = {
      {"v2 title grows past the padding", Concat({test::Id3v2Tag({{"TIT2", "Old"}}, 3, 0), audio}),
       [](OperationContext& ctx) {
         TickV2Title(ctx, std::string(300, 'N'));
         WriteTags(ctx);
       },
       false},
      {"v2 title fits the padding",
       Concat({test::Id3v2Tag({{"TIT2", "Old"}, {"TPE1", "Keep"}}, 4, 400), audio, apeAndV1}),
       [](OperationContext& ctx) {
         TickV2Title(ctx, "New");
         WriteTags(ctx);
       },
       true},
      {"v1 tag added behind the audio", Concat({test::Id3v2Tag({{"TIT2", "Old"}}, 3, 20), audio}),
       [](OperationContext& ctx) {
         ctx.currentTab = Tab::id3v1;
         ctx.editor.id3v1[kFieldTitle] = EditorField{"New", true, true};
         WriteTags(ctx);
       },
       false},
      {"v1 tag rewritten", Concat({audio, test::Id3v1TagWithTitle("Old")}),
       [](OperationContext& ctx) {
         ctx.currentTab = Tab::id3v1;
         ctx.editor.id3v1[kFieldTitle] = EditorField{"New", true, true};
         WriteTags(ctx);
       },
       true},
      {"APE and Lyrics3 removed", Concat({test::Id3v2Tag({{"TIT2", "Old"}}, 3, 10), audio,
                                          test::Lyrics3v2Tag({{"LYR", "la la"}}), apeAndV1}),
       [](OperationContext& ctx) { RemoveNonID3Tags(ctx); }, false},
      {"v2 tag removed", Concat({test::Id3v2Tag({{"TIT2", "Old"}}, 3, 50), audio, test::Id3v1TagWithTitle("Old")}),
       [](OperationContext& ctx) {
         ctx.currentTab = Tab::id3v2;
         RemoveTags(ctx);
       },
       false},
  };
  for (const ByteCase& c : cases) {
    SCOPED_TRACE(c.name);
    JournalledBatch b;
    b.Files({c.file});
    c.batch(b.h->ctx);
    // The batch must really have changed the file; otherwise getting the old bytes back would
    // prove nothing.
    ASSERT_NE(test::ReadFile(b.paths[0]), b.before[0]);
    ASSERT_EQ(b.h->StatusOf(b.paths[0]), "OK");
    ASSERT_TRUE(b.journal->canUndo());
    const ino_t inodeAfterBatch = InodeOf(b.paths[0]);

    const BatchOutcome undone = b.Undo();

    EXPECT_EQ(undone.succeeded, 1);
    EXPECT_EQ(test::ReadFile(b.paths[0]), b.before[0]);
    // The inode stays exactly when the case writes in place; a copy gives the path a new one.
    EXPECT_EQ(InodeOf(b.paths[0]) == inodeAfterBatch, c.inPlace);
    EXPECT_EQ(b.h->reporter.statusLine, "Status: Undone 1 of 1 Files");
    EXPECT_EQ(b.h->StatusOf(b.paths[0]), "OK");
    // A successful undo leaves nothing on disk to undo a second time.
    EXPECT_FALSE(UndoJournal(b.dir / "cache/virelo/undo").canUndo());
  }
}

TEST(Undo, TheRowsShowTheTagsOfBeforeAndMutagenReadsThem) {
  JournalledBatch b;
  b.Files({Concat({test::Id3v2Tag({{"TIT2", "Old One"}}, 3, 0), test::Frames(3)}),
           Concat({test::Id3v2Tag({{"TIT2", "Old Two"}}, 3, 0), test::Frames(3)})});
  TickV2Title(b.h->ctx, "Changed");
  WriteTags(b.h->ctx);
  ASSERT_EQ(b.h->ws.id3v2Records[0].title, "Changed");

  b.Undo();

  EXPECT_EQ(b.h->ws.id3v2Records[0].title, "Old One");
  EXPECT_EQ(b.h->ws.id3v2Records[1].title, "Old Two");
  // Mutagen is read as an outside check that the file restored on disk is a valid tag; its output
  // ends with a newline.
  EXPECT_EQ(test::MutagenTitle(b.paths[0]), "Old One\n");
  EXPECT_EQ(test::MutagenTitle(b.paths[1]), "Old Two\n");
}

// The folders the move created go when the undo empties them; a folder the user had stays.
TEST(Undo, MovesRenamedAndMovedFilesBackAndTheRowsShowTheirOldNames) {
  // With false the batch creates both Band and Disc; with true Band was the user's and only Disc
  // is the batch's.
  for (const bool folderWasThere : {false, true}) {
    SCOPED_TRACE(folderWasThere ? "into the user's folder" : "into folders the batch created");
    JournalledBatch b;
    test::Id3v1Fields tag;
    tag.title = "Song";
    tag.artist = "Band";
    tag.album = "Disc";
    b.Files({Concat({test::Frames(2), test::Id3v1Tag(tag)})});
    if (folderWasThere) test::MakeFolder(b.dir / "Band");
    ASSERT_TRUE(UseFilenameFormat(b.h->ctx, "<Artist> - <Title>"));
    ASSERT_TRUE(UseDirFormat(b.h->ctx, "<Current Folder>/<Artist>/<Album>/"));
    ASSERT_TRUE(RenameFiles(b.h->ctx));
    // Band from the artist, Disc from the album, and "Band - Song.mp3" from the filename format.
    const std::string moved = b.dir / "Band/Disc/Band - Song.mp3";
    ASSERT_TRUE(Exists(moved));
    ASSERT_EQ(RowPath(b.h->ws, ListKind::v1, 0), moved);

    const BatchOutcome undone = b.Undo();

    EXPECT_EQ(undone.succeeded, 1);
    EXPECT_EQ(test::ReadFile(b.paths[0]), b.before[0]);
    EXPECT_EQ(RowPath(b.h->ws, ListKind::v1, 0), b.paths[0]);
    EXPECT_EQ(RowPath(b.h->ws, ListKind::v2, 0), b.paths[0]);
    // Disc was created by the batch and is empty after the undo, so it goes in both runs.
    EXPECT_FALSE(Exists(b.dir / "Band/Disc"));
    // Band goes only when the batch made it.
    EXPECT_EQ(Exists(b.dir / "Band"), folderWasThere);
  }
}

TEST(Undo, LeavesAndNamesFilesChangedByAnotherProgramOrGoneOrWhoseNameIsTaken) {
  JournalledBatch b;
  const Bytes plain = Concat({test::Id3v2Tag({{"TIT2", "Old"}}, 3, 100), test::Frames(3)});
  b.Files({plain, plain, plain, plain});
  TickV2Title(b.h->ctx, "New");
  WriteTags(b.h->ctx);
  // Another program writes the first file in place (its size stays) after the batch.
  Bytes other = test::ReadFile(b.paths[0]);
  // Flipping one bit keeps the size, so only a comparison of the content can tell that the file
  // changed after the batch.
  other[20] ^= 0x01;
  test::WriteFile(b.paths[0], other);
  // The second file is gone before the undo.
  ASSERT_EQ(::unlink(b.paths[1].c_str()), 0);

  const BatchOutcome undone = b.Undo();

  // Only the third and fourth files are undone; the changed and the missing one are left and named
  // in their Status.
  EXPECT_EQ(undone.succeeded, 2);
  // The other program's bytes are kept rather than replaced with the state before the batch.
  EXPECT_EQ(test::ReadFile(b.paths[0]), other);
  EXPECT_EQ(b.h->StatusOf(b.paths[0]), std::string("ERROR: ") + kUndoFileChangedMessage);
  EXPECT_EQ(b.h->StatusOf(b.paths[1]), std::string("ERROR: ") + kUndoFileGoneMessage);
  EXPECT_EQ(test::ReadFile(b.paths[2]), plain);
  EXPECT_EQ(b.h->reporter.statusLine, "Status: Undone 2 of 4 Files");
}

TEST(Undo, ARenamedFileWhoseOldNameWasTakenStaysWhereItIs) {
  JournalledBatch b;
  b.Files({Concat({test::Frames(2), test::Id3v1TagWithTitle("Song")})});
  ASSERT_TRUE(UseFilenameFormat(b.h->ctx, "<Title>"));
  ASSERT_TRUE(RenameFiles(b.h->ctx));
  // A new file now holds the old name f0.mp3, so moving Song.mp3 back would replace it.
  test::WriteFile(b.paths[0], Bytes{1, 2, 3});

  b.Undo();

  EXPECT_EQ(test::ReadFile(b.paths[0]), (Bytes{1, 2, 3}));
  // The renamed file keeps its place and its bytes, and its Status says why.
  EXPECT_EQ(test::ReadFile(b.dir / "Song.mp3"), b.before[0]);
  EXPECT_EQ(b.h->StatusOf(b.dir / "Song.mp3"), std::string("ERROR: ") + kUndoNameTakenMessage);
}

TEST(UndoJournal, IsPrivateAndOutlivesAProgramKilledDuringTheBatch) {
  JournalledBatch b;
  const Bytes plain = Concat({test::Id3v2Tag({{"TIT2", "Old"}}, 3, 100), test::Frames(3)});
  b.Files({plain, plain, plain});
  // The program dies right after the second file changed: its state after the change was
  // never recorded, and the journal on disk is all that is left of the batch.
  const int status = test::RunInChild([&] {
    TickV2Title(b.h->ctx, "New");
    RunBatch(b.h->ctx, "Mass Tagged", [&](const BatchItem& item) {
      WriteEditorField(b.h->ctx, item.path, kFieldTitle);
      // _exit skips destructors and exit handlers, so only what the journal wrote before this
      // point is on disk.
      if (item.row == 1) ::_exit(7);
    });
    return 0;
  });
  // The child ended at the planned point and not by returning 0.
  ASSERT_EQ(status, 7);
  ASSERT_NE(test::ReadFile(b.paths[0]), plain);
  ASSERT_NE(test::ReadFile(b.paths[1]), plain);
  ASSERT_EQ(test::ReadFile(b.paths[2]), plain);
  struct stat folder{};
  struct stat file{};
  ASSERT_EQ(::stat((b.dir / "cache/virelo/undo").c_str(), &folder), 0);
  ASSERT_EQ(::stat((b.dir / "cache/virelo/undo/journal").c_str(), &file), 0);
  // Folder and journal file are open only to their owner: 0700 and 0600.
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
  EXPECT_EQ(file.st_mode & 0777, 0600u);

  UndoJournal reread(b.dir / "cache/virelo/undo");
  // The word given to RunBatch is what the journal offers to undo.
  EXPECT_EQ(reread.undoableWord(), "Mass Tagged");
  const BatchOutcome undone = UndoLastBatch(b.h->ctx, reread);

  // All three files come back, the second too, although its state after the change was never
  // recorded.
  EXPECT_EQ(undone.failed(), 0);
  for (const std::string& path : b.paths) EXPECT_EQ(test::ReadFile(path), plain) << path;
}

// The journal records files ahead of the batch: a file another program changes before
// the batch reaches it is recorded again, and files a stopped batch never reached are not
// part of it.
TEST(UndoJournal, FilesRecordedAheadAreRecordedAgainWhenChangedAndLeftOutWhenNotReached) {
  JournalledBatch b;
  const Bytes plain = Concat({test::Id3v2Tag({{"TIT2", "Old"}}, 3, 100), test::Frames(3)});
  const Bytes other = Concat({test::Id3v2Tag({{"TIT2", "Other"}}, 3, 100), test::Frames(3)});
  b.Files({plain, plain, plain, plain, plain});
  TickV2Title(b.h->ctx, "New");
  b.h->reporter.cancelAfterPumps = 4;  // the batch stops before the fifth file, recorded with the fourth
  RunBatch(b.h->ctx, "Mass Tagged", [&](const BatchItem& item) {
    WriteEditorField(b.h->ctx, item.path, kFieldTitle);
    // While the batch works on the second file, another program writes the third.
    if (item.row == 1) test::WriteFile(b.paths[2], other);
  });
  // The batch still wrote the third file after the other program did, over its text.
  ASSERT_NE(test::ReadFile(b.paths[2]), other);

  const BatchOutcome undone = b.Undo();

  // The four files the batch reached make up the undo; the fifth is not part of it.
  EXPECT_EQ(undone.selected, 4);
  EXPECT_EQ(b.h->reporter.statusLine, "Status: Undone 4 of 4 Files");
  EXPECT_EQ(test::ReadFile(b.paths[0]), plain);
  EXPECT_EQ(test::ReadFile(b.paths[1]), plain);
  // The third file goes back to the other program's text, the state recorded again just before the
  // batch wrote it, not to the state from before the batch.
  EXPECT_EQ(test::ReadFile(b.paths[2]), other);
  EXPECT_EQ(test::ReadFile(b.paths[3]), plain);
  // The fifth file was never written, so it is still plain.
  EXPECT_EQ(test::ReadFile(b.paths[4]), plain);
}

TEST(UndoJournal, AtItsLimitKeepsTheFilesRecordedSoFarAndSaysSo) {
  JournalledBatch b;
  const Bytes padded = Concat({test::Id3v2Tag({{"TIT2", "Old"}}, 3, 1000), test::Frames(2)});
  // With a limit of 2500 bytes, the record of two files with 1000 bytes of padding in their tags
  // fits, and the third one does not.
  b.Files({padded, padded, padded}, 2500);
  TickV2Title(b.h->ctx, "New");
  WriteTags(b.h->ctx);
  // The user is told once, naming how many files the undo covers and the limit.
  ASSERT_EQ(b.h->reporter.messages.size(), 1u);
  EXPECT_EQ(b.h->reporter.messages[0],
            "Undo can take back only the first 2 of the 3 files of this batch: the record of their tags is "
            "limited to 2500 bytes.");
  FileStatus journalFile;
  ASSERT_EQ(GetFileStatus(b.dir / "cache/virelo/undo/journal", journalFile), 0);
  EXPECT_LE(journalFile.size, 2500 + 2 * 200);  // the two files' states after the batch are small
  // The state the batch left the third file in, which the undo must not change.
  const Bytes third = test::ReadFile(b.paths[2]);

  const BatchOutcome undone = b.Undo();

  EXPECT_EQ(undone.selected, 2);
  EXPECT_EQ(test::ReadFile(b.paths[0]), padded);
  EXPECT_EQ(test::ReadFile(b.paths[1]), padded);
  EXPECT_EQ(test::ReadFile(b.paths[2]), third);
}

TEST(UndoJournal, ABatchThatCannotBeUndoneClearsTheRecordOfTheOneBefore) {
  JournalledBatch b;
  b.Files({Concat({test::Frames(2), test::Id3v1TagWithTitle("Old")})});
  b.h->ctx.editor.id3v1[kFieldTitle] = EditorField{"New", true, true};
  WriteTags(b.h->ctx);
  ASSERT_TRUE(b.journal->canUndo());
  // Confirms any count and deletes by unlinking, so the delete succeeds without a real trash.
  struct AnyTrash : Trash {
    bool confirmMove(int) override { return true; }
    bool moveToTrash(const std::string& path, TrashFailure&) override { return ::unlink(path.c_str()) == 0; }
  } trash;

  DeleteFiles(b.h->ctx, trash);

  // Deleting cannot be undone, so the record of the tag write before it is dropped, in memory and
  // on disk.
  EXPECT_FALSE(b.journal->canUndo());
  EXPECT_FALSE(UndoJournal(b.dir / "cache/virelo/undo").canUndo());
  // The context keeps its journal, so later batches are still recorded.
  EXPECT_EQ(b.h->ctx.journal, b.journal.get());
}

}  // namespace
}  // namespace virelo
