// SPDX-License-Identifier: GPL-3.0-or-later
// The editor pages' own buttons and their filling from a row, as the core does them for
// the window.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "codecs/genres.h"
#include "operations/editor_page_fill.h"
#include "operations/field_ticks.h"
#include "ops_fixture.h"
#include "support/mp3_builder.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::OpsHarness;
using Texts = std::array<std::string, 7>;  // Title, Artist, Album, Year, Comment, Genre, Track

// The seven field texts are copied in TagField order, so a page can be compared with one expected
// array.
Texts TextsOf(const EditorPage& page) {
  Texts texts;
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = page.fields[i].text;
  return texts;
}

// Row 0 has both tags, row 1 has none.
struct TwoFiles {
  TwoFiles() {
    // The braced values are title, artist, album, year, comment, track 7 and the genre number for
    // "Jazz".
    test::Id3v1Fields v1{"Title 1", "Artist 1", "Album 1", "1999", "Comment 1", 7, GenreFromName("Jazz")};
    // Row 0's ID3v2 tag has no album, year or comment; its genre text is not a name from the list,
    // and its track holds a total.
    test::WriteFile(dir / "a.mp3",
                    test::Concat({test::Id3v2Tag({{"TIT2", "T2"}, {"TPE1", "A2"}, {"TCON", "jazzy noise"}, {"TRCK", "3/12"}}),
                                  test::Frames(3), test::Id3v1Tag(v1)}));
    test::WriteFile(dir / "b.mp3", test::Frames(3));
  }
  test::TempDir dir;
};

TEST(EditorPageFill, EachPageTakesItsRowsCellsWithItsTrackAndGenreRules) {
  TwoFiles files;
  OpsHarness h({files.dir / "a.mp3", files.dir / "b.mp3"});
  const struct {
    Tab tab;
    int row;
    Texts texts;
    // The track and genre numbers are expected after the fill; they are preset to 5 and 40 before
    // it.
    int track;  // the ID3v1.1 numbers afterwards
    int genre;
  } cases[] = {
      {Tab::id3v1, 0, {"Title 1", "Artist 1", "Album 1", "1999", "Comment 1", "Jazz", "7"}, 7, GenreFromName("Jazz")},
      // No tag: empty texts, track 0, and "Other" for a genre the list does not name.
      {Tab::id3v1, 1, {"", "", "", "", "", "Other", "0"}, 0, kOtherGenre},
      {Tab::id3v1, -1, {"", "", "", "", "", "Other", "0"}, 0, kOtherGenre},
      {Tab::id3v1, 2, {"", "", "", "", "", "Other", "0"}, 0, kOtherGenre},
      // The ID3v2.x page keeps any genre and track text; its ID3v1.1 numbers stay.
      {Tab::id3v2, 0, {"T2", "A2", "", "", "", "jazzy noise", "3/12"}, 5, 40},
      {Tab::id3v2, -1, {"", "", "", "", "", "", ""}, 5, 40},
  };
  for (const auto& c : cases) {
    EditorValues editor;
    editor.id3v1Track = 5;
    editor.id3v1Genre = 40;
    for (EditorPage* page : {&editor.id3v1, &editor.id3v2}) {
      // Every field on both pages starts as text "old", disabled and ticked, in the field order
      // text, enabled, checked, so any change the fill makes is visible.
      for (EditorField& field : page->fields) field = {"old", false, true};
    }
    FillEditorPage(editor, c.tab, h.ws, c.row);
    const EditorPage& filled = c.tab == Tab::id3v1 ? editor.id3v1 : editor.id3v2;
    const EditorPage& other = c.tab == Tab::id3v1 ? editor.id3v2 : editor.id3v1;
    EXPECT_EQ(TextsOf(filled), c.texts) << static_cast<int>(c.tab) << " row " << c.row;
    EXPECT_EQ(editor.id3v1Track, c.track) << static_cast<int>(c.tab) << " row " << c.row;
    EXPECT_EQ(editor.id3v1Genre, c.genre) << static_cast<int>(c.tab) << " row " << c.row;
    // Only the first field of the other page is checked; its "old" text shows the fill wrote to
    // one page.
    EXPECT_EQ(TextsOf(other)[0], "old") << "the other page is not touched";
    // Filling sets texts only: the enabled and ticked states set above must come through
    // unchanged.
    for (const EditorField& field : filled.fields) EXPECT_TRUE(!field.enabled && field.checked) << "ticks stay";
  }
  EditorValues editor;
  editor.id3v2[kFieldTitle].text = "kept";
  // The lyrics tab has no editor page, so filling from it changes neither the ID3v2.x page nor the
  // ID3v1.1 page.
  FillEditorPage(editor, Tab::lyrics, h.ws, 0);
  EXPECT_EQ(editor.id3v2[kFieldTitle].text, "kept");
  EXPECT_TRUE(editor.id3v1[kFieldTitle].text.empty());
}

TEST(EditorPageFill, EmptyClearsTheTextsAndSetsOtherOnEitherPage) {
  for (Tab tab : {Tab::id3v1, Tab::id3v2}) {
    EditorValues editor;
    for (EditorPage* page : {&editor.id3v1, &editor.id3v2}) {
      for (EditorField& field : page->fields) field = {"old", true, true};
    }
    editor.id3v1Track = 9;
    editor.id3v1Genre = 40;
    EmptyEditorPage(editor, tab);
    const bool v1 = tab == Tab::id3v1;
    // Both pages get "Other" as genre text, but the track text differs: "0" on the ID3v1.1 page
    // and empty on the ID3v2.x page.
    EXPECT_EQ(TextsOf(v1 ? editor.id3v1 : editor.id3v2), (Texts{"", "", "", "", "", "Other", v1 ? "0" : ""}));
    EXPECT_EQ(TextsOf(v1 ? editor.id3v2 : editor.id3v1)[0], "old");
    // Only emptying the ID3v1.1 page resets its numbers, to track 0 and the "Other" genre; the
    // ID3v2.x page leaves 9 and 40 as set.
    EXPECT_EQ(editor.id3v1Track, v1 ? 0 : 9);
    EXPECT_EQ(editor.id3v1Genre, v1 ? kOtherGenre : 40);
  }
}

// All, None and Invert change the ticks of the enabled fields only (a format fills the
// others), and only on the tab's page.
TEST(FieldTicks, AllNoneAndInvertLeaveDisabledFieldsAlone) {
  using Ticks = std::array<bool, 7>;
  const Ticks before = {true, false, true, false, true, false, true};
  // Fields 2 and 3 are disabled, one ticked and one not, so each button's result shows that both
  // keep their tick.
  const Ticks enabled = {true, true, false, false, true, true, true};
  const struct {
    void (*button)(EditorValues&, Tab);
    Ticks after;
  } cases[] = {
      {TickAllFields, {true, true, true, false, true, true, true}},
      {UntickAllFields, {false, false, true, false, false, false, false}},
      {InvertFieldTicks, {false, true, true, false, false, true, false}},
  };
  for (const auto& c : cases) {
    // On the lyrics tab, and on the tab not shown, both pages must keep their starting ticks.
    for (Tab tab : {Tab::id3v1, Tab::id3v2, Tab::lyrics}) {
      EditorValues editor;
      for (EditorPage* page : {&editor.id3v1, &editor.id3v2}) {
        for (std::size_t i = 0; i < 7; ++i) page->fields[i] = {"", enabled[i], before[i]};
      }
      c.button(editor, tab);
      for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(editor.id3v1.fields[i].checked, tab == Tab::id3v1 ? c.after[i] : before[i]) << i;
        EXPECT_EQ(editor.id3v2.fields[i].checked, tab == Tab::id3v2 ? c.after[i] : before[i]) << i;
        EXPECT_EQ(editor.id3v2.fields[i].enabled, enabled[i]);
      }
    }
  }
}

}  // namespace
}  // namespace virelo
