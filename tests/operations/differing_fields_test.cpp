// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/differing_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codecs/id3v1_file.h"
#include "codecs/id3v2.h"
#include "operations/write_tags.h"
#include "ops_fixture.h"
#include "support/mp3_builder.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::Bytes;
using test::Concat;
using test::OpsHarness;

// Three files: the artist and the year differ, title and album are the same.
struct ThreeFiles {
  // The directory must be declared before the paths, because members are built in declaration
  // order and the paths are made from it.
  test::TempDir dir;
  std::vector<std::string> paths{dir / "a.mp3", dir / "b.mp3", dir / "c.mp3"};
  ThreeFiles() {
    // Rows 0 and 2 share an artist, while rows 0 and 1 share a year, so each pair of rows differs
    // in a different field.
    const char* artists[] = {"Ann Lee", "Bo Diddle", "Ann Lee"};
    const char* years[] = {"1999", "1999", "2001"};
    for (std::size_t i = 0; i < 3; ++i) {
      test::Id3v1Fields v1;
      v1.title = "Same";
      v1.artist = artists[i];
      v1.album = "Live";
      v1.year = years[i];
      // Each file carries an ID3v2 tag and an ID3v1 tag with the same values, so both tabs see the
      // same differences.
      test::WriteFile(paths[i], Concat({test::Id3v2Tag({{"TIT2", "Same"}, {"TPE1", artists[i]}, {"TALB", "Live"},
                                                       {"TYER", years[i]}}),
                                       test::Frames(2), test::Id3v1Tag(v1)}));
    }
  }
};

TEST(DifferingFields, TheFillMarksTheFieldsThatDifferAmongTheSelectedRowsOnly) {
  ThreeFiles files;
  OpsHarness h(files.paths);
  for (const Tab tab : {Tab::id3v1, Tab::id3v2}) {
    SCOPED_TRACE(static_cast<int>(tab));
    EditorPage& page = tab == Tab::id3v1 ? h.ctx.editor.id3v1 : h.ctx.editor.id3v2;
    // The current row is 0 and the selection is all three rows.
    FillEditorPageFromSelection(h.ctx.editor, tab, h.ws, 0, {0, 1, 2});
    for (const TagField field : {kFieldArtist, kFieldYear}) {
      EXPECT_TRUE(page[field].differs) << field;
      // A field that differs is flagged and shown with empty text, not with the current row's
      // value.
      EXPECT_EQ(page[field].text, "") << field;
    }
    // Comment, genre and track are unset in every file, so they are equal and never flagged.
    for (const TagField field : {kFieldTitle, kFieldAlbum, kFieldComment, kFieldGenre, kFieldTrack}) {
      EXPECT_FALSE(page[field].differs) << field;
    }
    EXPECT_EQ(page[kFieldAlbum].text, "Live");
    // Rows 0 and 2 share the artist; one row alone has nothing that differs.
    FillEditorPageFromSelection(h.ctx.editor, tab, h.ws, 0, {0, 2});
    EXPECT_FALSE(page[kFieldArtist].differs);
    EXPECT_EQ(page[kFieldArtist].text, "Ann Lee");
    EXPECT_TRUE(page[kFieldYear].differs);
    // With one row selected nothing can differ, and each text is that row's own value.
    FillEditorPageFromSelection(h.ctx.editor, tab, h.ws, 1, {1});
    EXPECT_FALSE(page[kFieldYear].differs);
    EXPECT_EQ(page[kFieldArtist].text, "Bo Diddle");
  }
}

// A ticked field that differs and was not typed into is left alone: every file keeps its
// own value, byte for byte, while the fields that are one value are written. Typed into,
// it is one value and written to all.
TEST(DifferingFields, WriteTagsLeavesAnUntouchedDifferingFieldAndWritesATypedOne) {
  for (const Tab tab : {Tab::id3v1, Tab::id3v2}) {
    SCOPED_TRACE(static_cast<int>(tab));
    ThreeFiles files;
    OpsHarness h(files.paths);
    // WriteTags writes the tag of the current tab, so the tab is set before the fill and the
    // write.
    h.ctx.currentTab = tab;
    h.SelectAll();
    FillEditorPageFromSelection(h.ctx.editor, tab, h.ws, 0, h.ctx.selectedRows);
    EditorPage& page = tab == Tab::id3v1 ? h.ctx.editor.id3v1 : h.ctx.editor.id3v2;
    for (const TagField field : {kFieldArtist, kFieldYear, kFieldAlbum}) page[field].checked = true;
    // With false as the last argument the empty text counts as not typed in, so the field keeps
    // its differing mark and WriteTags leaves each file's value alone.
    TakeFieldText(page[kFieldArtist], "", false);  // shown empty, left as it was
    TakeFieldText(page[kFieldYear], "", false);
    TakeFieldText(page[kFieldAlbum], "Studio", true);
    std::vector<Bytes> before;
    // The bytes are kept before the write so the ID3v1 case can check which bytes changed.
    for (const std::string& path : files.paths) before.push_back(test::ReadFile(path));

    WriteTags(h.ctx);

    const char* artists[] = {"Ann Lee", "Bo Diddle", "Ann Lee"};
    for (std::size_t i = 0; i < 3; ++i) {
      const std::string artist = tab == Tab::id3v1 ? ID3v1File::Read(files.paths[i]).artist
                                                   : ReadID3v2(files.paths[i]).artist;
      const std::string album = tab == Tab::id3v1 ? ID3v1File::Read(files.paths[i]).album
                                                  : ReadID3v2(files.paths[i]).album;
      EXPECT_EQ(artist, artists[i]);
      EXPECT_EQ(album, "Studio");
      if (tab == Tab::id3v1) {
        // Only the album's bytes changed.
        const Bytes after = test::ReadFile(files.paths[i]);
        // The ID3v1 tag has a fixed size, so rewriting it must not change the file length; the
        // assertion also guards the indexing below.
        ASSERT_EQ(after.size(), before[i].size());
        for (std::size_t b = 0; b < after.size(); ++b) {
          // inTag is the offset inside the final 128-byte ID3v1 tag. Offsets 63 to 92 are the
          // 30-byte album field after "TAG", title and artist. For example, a byte at size-65
          // gives inTag 63. Bytes before the tag are caught by the first test; there the unsigned
          // subtraction wraps but is never used.
          const std::size_t inTag = b + 128 - after.size();
          if (b + 128 < after.size() || inTag < 63 || inTag >= 93) {
            EXPECT_EQ(after[b], before[i][b]) << b;
          }
        }
      }
    }

    // Passing true marks the text as typed in, which clears the differing mark, so the next write
    // gives every file the same artist.
    TakeFieldText(page[kFieldArtist], "Cy Young", true);
    EXPECT_FALSE(page[kFieldArtist].differs);
    WriteTags(h.ctx);
    for (const std::string& path : files.paths) {
      EXPECT_EQ(tab == Tab::id3v1 ? ID3v1File::Read(path).artist : ReadID3v2(path).artist, "Cy Young");
      // The year was never typed into, so each file keeps its own value; the check only asserts
      // that it was not emptied.
      EXPECT_NE(tab == Tab::id3v1 ? ID3v1File::Read(path).year : ReadID3v2(path).year, "");
    }
  }
}

}  // namespace
}  // namespace virelo
