// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "operations/batch_plan.h"
#include "operations/create_directories.h"
#include "operations/formats_in_use.h"
#include "operations/list_rows.h"
#include "operations/rename_files.h"
#include "operations/write_tags.h"
#include "ops_fixture.h"
#include "platform/file_error.h"
#include "support/child_process.h"
#include "support/mp3_builder.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::Bytes;
using test::Concat;
using test::OpsHarness;
using test::TempDir;

Bytes Tagged(const std::string& title, const std::string& artist, const std::string& album = "") {
  test::Id3v1Fields shape;
  shape.title = title;
  shape.artist = artist;
  shape.album = album;
  return Concat({test::Frames(2), test::Id3v1Tag(shape)});
}

// Every file and folder below `root` with its bytes (folders with none): a preview must
// leave this exactly as it was.
std::map<std::string, Bytes> Snapshot(const std::string& root) {
  std::map<std::string, Bytes> entries;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    entries[entry.path().string()] = entry.is_regular_file() ? test::ReadFile(entry.path().string()) : Bytes{};
  }
  return entries;
}

std::vector<std::string> Changes(const BatchPlan& plan, std::size_t file) { return plan.files.at(file).changes; }

// The run after a preview does what the preview said: each file ends where the plan put
// it, with the Status the plan gave it.
void ExpectRunMatchesPlan(const OpsHarness& h, const BatchPlan& plan) {
  for (const PlannedFile& file : plan.files) {
    EXPECT_EQ(RowPath(h.ws, h.ctx.currentList(), file.row), file.newPath);
    EXPECT_EQ(RowOutcome(h.ws, h.ctx.currentList(), file.row).GetStatusText(), file.outcome.GetStatusText());
    EXPECT_TRUE(std::filesystem::exists(file.newPath)) << file.newPath;
  }
}

TEST(BatchPlan, RenamePreviewListsNewNamesAndRefusalsAndTheRunDoesTheSame) {
  TempDir dir;
  test::WriteFile(dir / "a.mp3", Tagged("Bar", "Foo"));
  test::WriteFile(dir / "b.mp3", Tagged("Taken", "Foo"));
  test::WriteFile(dir / "Foo - Taken.mp3", Bytes{1, 2, 3});
  test::WriteFile(dir / "c.mp3", test::Frames(2));  // no tag: no name
  OpsHarness h({dir / "a.mp3", dir / "b.mp3", dir / "c.mp3"});
  h.SelectAll();
  ASSERT_TRUE(UseFilenameFormat(h.ctx, "<Artist> - <Title>"));
  const auto before = Snapshot(dir.path());

  const BatchPlan plan = PlanRenameFiles(h.ctx);

  EXPECT_EQ(Snapshot(dir.path()), before);
  EXPECT_EQ(RowPath(h.ws, ListKind::v1, 0), dir / "a.mp3");
  EXPECT_EQ(h.StatusOf(dir / "a.mp3"), "OK");
  ASSERT_EQ(plan.files.size(), 3u);
  EXPECT_EQ(Changes(plan, 0), std::vector<std::string>{"Rename: a.mp3 \u2192 Foo - Bar.mp3"});
  EXPECT_EQ(plan.files[0].newPath, dir / "Foo - Bar.mp3");
  EXPECT_EQ(plan.files[1].outcome.GetStatusText(), "ERROR: " + OsErrorText(EEXIST));
  EXPECT_EQ(plan.files[2].outcome.GetStatusText(), "ERROR: No ID3v1.1 Tag");
  EXPECT_EQ(plan.ChangingCount(), 1);
  EXPECT_EQ(plan.RefusedCount(), 2);

  EXPECT_TRUE(RenameFiles(h.ctx));
  ExpectRunMatchesPlan(h, plan);
}

// Both formats: the rename, then the move from the new name; a folder that a file holds
// already refuses the move as the run would, and no folder is created by the preview.
TEST(BatchPlan, MovePreviewCreatesNoFolderAndTheRunMovesAsPlanned) {
  TempDir dir;
  test::WriteFile(dir / "x.mp3", Tagged("Bar", "Foo", "Disc"));
  test::WriteFile(dir / "y.mp3", Tagged("Baz", "Blocked", "Disc"));
  test::WriteFile(dir / "Blocked", Bytes{1});  // a file where a folder would go
  OpsHarness h({dir / "x.mp3", dir / "y.mp3"});
  h.SelectAll();
  ASSERT_TRUE(UseFilenameFormat(h.ctx, "<Title>"));
  ASSERT_TRUE(UseDirFormat(h.ctx, "<Current Folder>/<Artist>/<Album>/"));
  const auto before = Snapshot(dir.path());

  const BatchPlan plan = PlanRenameFiles(h.ctx);

  EXPECT_EQ(Snapshot(dir.path()), before);
  ASSERT_EQ(plan.files.size(), 2u);
  EXPECT_EQ(Changes(plan, 0), (std::vector<std::string>{"Rename: x.mp3 \u2192 Bar.mp3",
                                                         "Move: " + dir / "" + " \u2192 " + dir / "Foo/Disc/"}));
  EXPECT_EQ(plan.files[0].newPath, dir / "Foo/Disc/Bar.mp3");
  // The rename would happen before the move fails: the plan keeps it, as the disk would.
  EXPECT_EQ(plan.files[1].changes.front(), "Rename: y.mp3 \u2192 Baz.mp3");
  EXPECT_EQ(plan.files[1].outcome.GetStatusText(),
            "ERROR: The folder \"" + dir / "Blocked" + "\" can't be created: " + OsErrorText(EEXIST));

  EXPECT_TRUE(RenameFiles(h.ctx));
  ExpectRunMatchesPlan(h, plan);
}

TEST(BatchPlan, CreateDirectoryPreviewNeedsTheDirectoryFormatLikeTheCommand) {
  TempDir dir;
  test::WriteFile(dir / "x.mp3", Tagged("Bar", "Foo"));
  OpsHarness h({dir / "x.mp3"});
  h.SelectAll();
  EXPECT_TRUE(PlanCreateFolders(h.ctx).refused);
  EXPECT_EQ(h.reporter.messages, std::vector<std::string>{"Please specify and check the directory format box"});

  ASSERT_TRUE(UseDirFormat(h.ctx, "<Current Folder>/Sorted/<Artist>/"));
  const auto before = Snapshot(dir.path());
  const BatchPlan plan = PlanCreateFolders(h.ctx);
  EXPECT_EQ(Snapshot(dir.path()), before);
  EXPECT_EQ(Changes(plan, 0), std::vector<std::string>{"Move: " + dir / "" + " \u2192 " + dir / "Sorted/Foo/"});

  CreateFolders(h.ctx);
  ExpectRunMatchesPlan(h, plan);
}

// Tagging from file names on the ID3v2 tab: the fields that would change, a name the
// format does not fit refused with the run's reason; after the run a new preview finds
// nothing left to change, and mutagen reads what the preview announced.
TEST(BatchPlan, TagsFromNamesPreviewShowsFieldChangesAndTheRunWritesExactlyThem) {
  TempDir dir;
  const std::string fits = dir / "Foo - Bar.mp3";
  test::WriteFile(fits, Concat({test::Id3v2Tag({{"TIT2", "Old"}, {"TALB", "Kept"}}), test::Frames(2)}));
  test::WriteFile(dir / "nomatch.mp3", Concat({test::Id3v2Tag({{"TIT2", "Old"}}), test::Frames(2)}));
  OpsHarness h({fits, dir / "nomatch.mp3"});
  h.ctx.currentTab = Tab::id3v2;
  h.SelectAll();
  h.ws.currentFolder = dir.path();
  ASSERT_TRUE(UseFilenameFormat(h.ctx, "<Artist> - <Title>"));
  const auto before = Snapshot(dir.path());

  const BatchPlan plan = PlanWriteTags(h.ctx);

  EXPECT_EQ(Snapshot(dir.path()), before);
  ASSERT_EQ(plan.files.size(), 2u);
  EXPECT_EQ(Changes(plan, 0), (std::vector<std::string>{"ID3v2 Title: Old \u2192 Bar", "ID3v2 Artist: (empty) \u2192 Foo"}));
  EXPECT_EQ(plan.files[1].outcome.GetStatusText(), "ERROR: The file name does not match the format");
  EXPECT_TRUE(plan.files[1].changes.empty());

  WriteTags(h.ctx);
  ExpectRunMatchesPlan(h, plan);
  EXPECT_EQ(test::ReadFile(dir / "nomatch.mp3"), before.at(dir / "nomatch.mp3"));
  EXPECT_EQ(test::ShellOutput("/usr/bin/python3 -c 'import sys; from mutagen.id3 import ID3; t = ID3(sys.argv[1]); "
                              "print(t[\"TIT2\"].text[0], t[\"TPE1\"].text[0], t[\"TALB\"].text[0])' '" + fits + "'"),
            "Bar Foo Kept\n");
  EXPECT_TRUE(Changes(PlanWriteTags(h.ctx), 0).empty());
}

// The editor's fields on the ID3v1.1 tab, for a file that has no ID3v1.1 tag yet: the
// preview says the tag would be added, with the field it gets.
TEST(BatchPlan, EditorPreviewOnTheID3v1TabTellsOfANewTag) {
  TempDir dir;
  test::WriteFile(dir / "a.mp3", test::Frames(2));
  OpsHarness h({dir / "a.mp3"});
  h.SelectAll();
  h.ctx.editor.id3v1[kFieldTitle] = EditorField{"New", true, true};
  h.ctx.editor.id3v1Genre = -1;

  const BatchPlan plan = PlanWriteTags(h.ctx);

  EXPECT_EQ(Changes(plan, 0), (std::vector<std::string>{"Add an ID3v1.1 tag", "ID3v1.1 Title: (empty) \u2192 New"}));
  EXPECT_EQ(test::ReadFile(dir / "a.mp3"), test::Frames(2));
}

}  // namespace
}  // namespace virelo
