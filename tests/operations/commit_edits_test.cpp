// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "codecs/id3v2.h"
#include "operations/commit_edits.h"
#include "ops_fixture.h"
#include "support/mp3_builder.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::Bytes;
using test::OpsHarness;

// Counts the rows an operation reports as changed.
struct ChangedRows : ListChanges {
  void rowChanged(ListKind list, int row) override { rows.emplace_back(list, row); }
  std::vector<std::pair<ListKind, int>> rows;
};

struct CommitCase {
  Tab tab;
  PendingEdits edits;
  const char* title;   // the ID3v2 title afterwards
  const char* lyrics;  // the ID3v2 lyrics afterwards
  bool written;
};

TEST(CommitEdits, WritesOnlyWhatTheTabAndItsPendingEditsName) {
  const CommitCase cases[] = {
      {Tab::id3v2, {true, false}, "typed", "old", true},
      {Tab::id3v2, {false, true}, "typed", "old", true},  // the lyrics mark writes the ID3v2.x page
      {Tab::id3v2, {false, false}, "t", "old", false},
      {Tab::lyrics, {false, true}, "t", "new lines", true},
      {Tab::id3v1, {false, true}, "t", "old", false},  // the ID3v1.1 list has no lyrics
  };
  for (const CommitCase& c : cases) {
    test::TempDir dir;
    const std::string path = dir / "a.mp3";
    test::WriteFile(path, test::Concat({test::Id3v2Tag({{"TIT2", "t"}, {"USLT", "\x1fold"}}), test::Frames(3)}));
    OpsHarness h({path});
    ChangedRows changed;
    h.ctx.changes = &changed;
    h.ctx.currentTab = c.tab;
    h.ctx.editor.id3v2[kFieldTitle] = {"typed", true, true};
    h.ctx.editor.lyrics = "new lines\r\n \r\n";
    EXPECT_EQ(CommitEdits(h.ctx, 0, c.edits), "");
    const ID3v2Values record = ReadID3v2(path);
    EXPECT_EQ(record.title, c.title) << static_cast<int>(c.tab);
    EXPECT_EQ(ReadID3v2Lyrics(path), c.lyrics) << static_cast<int>(c.tab);
    // A written file is read again into both lists' rows.
    EXPECT_EQ(h.ws.id3v2Records[0].title, c.title);
    EXPECT_EQ(changed.rows.size(), c.written ? 2u : 0u);
  }
}

TEST(CommitEdits, AFailedWriteIsReturnedAndLeavesRowAndStatusAlone) {
  test::TempDir dir;
  const std::string path = dir / "a.mp3";
  test::WriteFile(path, test::Concat({test::Id3v2Tag({{"TIT2", "t"}}), test::Frames(3)}));
  OpsHarness h({path});
  ::unlink(path.c_str());  // gone since the load
  h.ctx.currentTab = Tab::id3v2;
  h.ctx.editor.id3v2[kFieldTitle] = {"typed", true, true};
  const std::string message = CommitEdits(h.ctx, 0, {true, false});
  EXPECT_NE(message, "");
  EXPECT_EQ(message.find("ERROR"), std::string::npos);
  EXPECT_EQ(h.ws.id3v2Records[0].title, "t");
  EXPECT_TRUE(h.ws.outcomes[0].IsOk());
}

}  // namespace
}  // namespace virelo
