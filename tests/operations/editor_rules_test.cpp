// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "codecs/genres.h"
#include "operations/formats_in_use.h"
#include "operations/id3v1_page.h"
#include "ops_fixture.h"

namespace virelo {
namespace {

using test::OpsHarness;

// What the ID3v1.1 page takes: widths count the bytes the tag stores (ISO-8859-1, so "é"
// is one byte though two in UTF-8), the genre is a name of the list, the track a whole
// number up to 255 or nothing.
TEST(Id3v1Page, TakesWhatTheTagCanStoreAndRefusesTheRest) {
  const std::string thirty(30, 'x');
  const std::string accented30 = [] {
    std::string s;
    for (int i = 0; i < 30; ++i) s += "\xC3\xA9";  // é
    return s;
  }();
  const struct {
    TagField field;
    std::string text;
    Id3v1PageFault fault;
  } cases[] = {
      {kFieldTitle, thirty, Id3v1PageFault::none},
      {kFieldTitle, thirty + "x", Id3v1PageFault::tooLong},
      {kFieldArtist, accented30, Id3v1PageFault::none},
      {kFieldAlbum, accented30 + "x", Id3v1PageFault::tooLong},
      {kFieldYear, "1999", Id3v1PageFault::none},
      {kFieldYear, "19999", Id3v1PageFault::tooLong},
      {kFieldComment, std::string(28, 'c'), Id3v1PageFault::none},
      {kFieldComment, std::string(29, 'c'), Id3v1PageFault::tooLong},
      {kFieldGenre, "Jazz", Id3v1PageFault::none},
      {kFieldGenre, "No Such Genre", Id3v1PageFault::notAGenre},
      {kFieldTrack, "", Id3v1PageFault::none},
      {kFieldTrack, "0", Id3v1PageFault::none},
      {kFieldTrack, "255", Id3v1PageFault::none},
      {kFieldTrack, "256", Id3v1PageFault::notATrack},
      {kFieldTrack, "0255", Id3v1PageFault::notATrack},
      {kFieldTrack, "-1", Id3v1PageFault::notATrack},
      {kFieldTrack, "7a", Id3v1PageFault::notATrack},
      {kFieldTrack, " 7", Id3v1PageFault::notATrack},
  };
  for (const auto& c : cases) {
    EditorValues editor;
    editor.id3v1Track = 9;
    const int genreBefore = editor.id3v1Genre;
    EXPECT_EQ(SetId3v1PageField(editor, c.field, c.text), c.fault) << c.field << " '" << c.text << "'";
    const bool taken = c.fault == Id3v1PageFault::none;
    EXPECT_EQ(editor.id3v1[c.field].checked, taken) << c.text;
    EXPECT_EQ(editor.id3v1[c.field].text, taken ? c.text : "") << c.text;
    if (c.field != kFieldTrack) {
      EXPECT_EQ(editor.id3v1Track, 9) << "only the track box sets the track";
    }
    if (c.field != kFieldGenre) {
      EXPECT_EQ(editor.id3v1Genre, genreBefore) << "only the genre box sets the genre";
    }
  }
}

TEST(Id3v1Page, GenreAndTrackSetTheNumbersTheWritersTake) {
  EditorValues editor;
  ASSERT_EQ(SetId3v1PageField(editor, kFieldGenre, "Jazz"), Id3v1PageFault::none);
  ASSERT_EQ(SetId3v1PageField(editor, kFieldTrack, "255"), Id3v1PageFault::none);
  EXPECT_EQ(editor.id3v1Genre, GenreFromName("Jazz"));
  EXPECT_EQ(editor.id3v1Track, 255);
  ASSERT_EQ(SetId3v1PageField(editor, kFieldTrack, ""), Id3v1PageFault::none);
  EXPECT_EQ(editor.id3v1Track, 0) << "an empty track box is no track";
  EXPECT_TRUE(editor.id3v2[kFieldGenre].text.empty()) << "the ID3v2.x page is not touched";
}

// A format chosen from a text: a valid one is in use and disables the fields it fills on the
// current page only; a rejected one shows the parser's message and changes nothing.
TEST(FormatsInUse, AValidFormatIsUsedAndARejectedOneChangesNothing) {
  OpsHarness h({});
  h.ctx.currentTab = Tab::id3v2;
  ASSERT_TRUE(UseFilenameFormat(h.ctx, "<Artist> - <Title>"));
  EXPECT_TRUE(h.ctx.formats.useFilenameFormat);
  EXPECT_EQ(h.ctx.formats.fileFormat.placeholders.size(), 2u);
  EXPECT_FALSE(h.ctx.editor.id3v2[kFieldArtist].enabled);
  EXPECT_FALSE(h.ctx.editor.id3v2[kFieldTitle].enabled);
  EXPECT_TRUE(h.ctx.editor.id3v2[kFieldAlbum].enabled);
  EXPECT_TRUE(h.ctx.editor.id3v1[kFieldArtist].enabled) << "the other page keeps its fields";

  ASSERT_TRUE(UseDirFormat(h.ctx, "<Current Folder>/<Album>/"));
  EXPECT_TRUE(h.ctx.formats.useDirFormat);
  EXPECT_FALSE(h.ctx.editor.id3v2[kFieldAlbum].enabled);
  EXPECT_TRUE(h.reporter.messages.empty());

  OpsHarness rejected({});
  EXPECT_FALSE(UseFilenameFormat(rejected.ctx, "Artist - Title"));
  EXPECT_FALSE(UseDirFormat(rejected.ctx, "/Mu*sic/<Artist>"));
  EXPECT_FALSE(rejected.ctx.formats.useFilenameFormat);
  EXPECT_FALSE(rejected.ctx.formats.useDirFormat);
  EXPECT_EQ(rejected.reporter.messages.size(), 2u) << "each parser shows its message";
  for (const EditorField& field : rejected.ctx.editor.id3v1.fields) EXPECT_TRUE(field.enabled);
}

// The formats of one command are taken in order, and a rejected filename format stops the
// command before its directory format is looked at (one message, not two).
TEST(FormatsInUse, BothFormatsTogetherStopAtTheFirstRejectedOne) {
  OpsHarness h({});
  EXPECT_FALSE(UseFormats(h.ctx, "Artist - Title", "<Current Folder>/<Album>/"));
  EXPECT_FALSE(h.ctx.formats.useDirFormat);
  EXPECT_EQ(h.reporter.messages.size(), 1u);
  EXPECT_TRUE(UseFormats(h.ctx, std::nullopt, "<Current Folder>/<Album>/"));
  EXPECT_FALSE(h.ctx.formats.useFilenameFormat);
  EXPECT_TRUE(h.ctx.formats.useDirFormat);
}

}  // namespace
}  // namespace virelo
