// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "formats/dir_format_parser.h"
#include "formats/filename_format_parser.h"
#include "operations/format_options.h"
#include "operations/format_ticks.h"
#include "operations/formats_in_use.h"
#include "ops_fixture.h"

namespace virelo {
namespace {

using test::OpsHarness;
using Strings = std::vector<std::string>;

// The sheet's values as they come back after OK: a new filename format on top of its
// list, a new directory format, changed rename options.
FormatOptionsValues ChangedValues(const ActiveFormats& before, const CustomFormatSettings& stored) {
  // The values start from what the sheet would show for the current formats and settings; the
  // fields set below stand for the user's edits.
  FormatOptionsValues values = FormatOptionsFrom(before, stored, "/music");
  test::RecordingReporter quiet;
  // A separate quiet reporter keeps parser messages out of the harness's reporter. The check also
  // makes sure the parse worked before its result is used as the active format.
  FilenameFormatParser parse("<Track>. <Title>", quiet);
  EXPECT_TRUE(parse.Parse());
  values.formats.filenameFormat = "<Track>. <Title>";
  values.formats.activeFileFormat = parse.parsed;
  values.formats.fileFormats = {"<Track>. <Title>", "<Artist> - <Title>"};
  values.formats.selectedFileFormat = 0;
  values.formats.dirFormat = "<Current Folder>/<Year>/";
  values.formats.dirFormats = {"<Current Folder>/<Year>/"};
  values.formats.selectedDirFormat = 0;
  // padBelow100 is left alone, so the stored settings must keep its "0" after the takeover.
  values.renameOptions.padTrackNumbers = true;
  values.renameOptions.padBelow10 = "00";
  values.renameOptions.appendChannelMode = true;
  return values;
}

TEST(FormatOptions, OkGivesBackTheOldFormatsFieldsAndTakesTheNewOnesForTheTickedBoxOnly) {
  OpsHarness h({});
  h.ctx.currentTab = Tab::id3v2;
  // The default formats are loaded. The filename format is ticked through UseFilenameFormat, while
  // the directory format is assigned directly, so its box stays unticked.
  ActiveFormats active = LoadActiveFormats(CustomFormatSettings{}, h.reporter);
  h.ctx.formats.dirFormat = active.activeDirFormat;  // not ticked, so its fields stay
  ASSERT_TRUE(UseFilenameFormat(h.ctx, active.filenameFormat));
  CustomFormatSettings stored;
  FormatOptionsValues values = ChangedValues(active, stored);
  test::RecordingReporter quiet;
  // The new directory text is parsed the same way, so the sheet's active directory format matches
  // its text.
  DirFormatParser dir(values.formats.dirFormat, quiet);
  ASSERT_TRUE(dir.Parse());
  values.formats.activeDirFormat = dir.parsed;

  // TakeOverFormatOptions updates the context, the active formats and the stored settings in
  // place.
  TakeOverFormatOptions(h.ctx, active, stored, values);

  // Given back, then unticked by "None" as Use Filename Format is ticked.
  const EditorPage& page = h.ctx.editor.id3v2;
  EXPECT_TRUE(page[kFieldArtist].enabled && !page[kFieldArtist].checked) << "given back by the old format";
  EXPECT_TRUE(page[kFieldAlbum].enabled && !page[kFieldAlbum].checked) << "the old directory format's, given back";
  // The new filename format "<Track>. <Title>" takes Title and Track away while its box is ticked.
  EXPECT_FALSE(page[kFieldTitle].enabled);
  EXPECT_FALSE(page[kFieldTrack].enabled);
  EXPECT_TRUE(page[kFieldYear].enabled) << "Use Directory Format is not ticked";
  EXPECT_TRUE(h.ctx.editor.id3v1[kFieldArtist].enabled);
  // The active formats take the sheet's lists and texts, with the new filename format on top.
  EXPECT_EQ(active.fileFormats, (Strings{"<Track>. <Title>", "<Artist> - <Title>"}));
  EXPECT_EQ(active.filenameFormat, "<Track>. <Title>");
  EXPECT_EQ(h.ctx.formats.fileFormat, values.formats.activeFileFormat);
  EXPECT_EQ(h.ctx.formats.dirFormat, values.formats.activeDirFormat);
  EXPECT_EQ(active.dirFormats, Strings{"<Current Folder>/<Year>/"});
  // The changed rename options are written into the stored settings; appendBitrate was not changed
  // and stays off.
  EXPECT_TRUE(stored.renameOptions.padTrackNumbers);
  EXPECT_EQ(stored.renameOptions.padBelow10, "00");
  EXPECT_EQ(stored.renameOptions.padBelow100, "0");
  EXPECT_TRUE(stored.renameOptions.appendChannelMode);
  EXPECT_FALSE(stored.renameOptions.appendBitrate);
}

TEST(FormatOptions, NoneRunsOnlyOnATagPageWithABoxTicked) {
  struct Case {
    Tab tab;
    bool useFile;
    bool useDir;
    bool none;
  };
  // None runs only in the first case: a tag page with the directory box ticked. The ID3v2.x case
  // has no box ticked, and the lyrics tab is not a tag page.
  const std::vector<Case> cases = {{Tab::id3v1, false, true, true},
                                   {Tab::id3v2, false, false, false},
                                   {Tab::lyrics, true, true, false}};
  for (const Case& c : cases) {
    OpsHarness h({});
    h.ctx.currentTab = c.tab;
    h.ctx.formats.useFilenameFormat = c.useFile;
    h.ctx.formats.useDirFormat = c.useDir;
    ActiveFormats active = LoadActiveFormats(CustomFormatSettings{}, h.reporter);
    CustomFormatSettings stored;
    const FormatOptionsValues unchanged = FormatOptionsFrom(active, stored, "");
    for (EditorPage* page : {&h.ctx.editor.id3v1, &h.ctx.editor.id3v2}) {
      // Every field on both pages is ticked, so an untick by None shows on Album.
      for (EditorField& field : page->fields) field.checked = true;
    }
    TakeOverFormatOptions(h.ctx, active, stored, unchanged);
    const EditorPage& page = c.tab == Tab::id3v1 ? h.ctx.editor.id3v1 : h.ctx.editor.id3v2;
    const EditorPage& other = c.tab == Tab::id3v1 ? h.ctx.editor.id3v2 : h.ctx.editor.id3v1;
    EXPECT_EQ(page[kFieldAlbum].checked, !c.none) << static_cast<int>(c.tab);
    EXPECT_TRUE(other[kFieldAlbum].checked) << static_cast<int>(c.tab);
    EXPECT_EQ(active.fileFormats, unchanged.formats.fileFormats);
    // The sheet's values come back unchanged, so the stored settings must still equal the
    // defaults.
    EXPECT_EQ(stored, CustomFormatSettings{});
  }
}


// The state of a page's fields in the order TagField counts them: "x" enabled and ticked,
// "-" enabled and not ticked, "d" disabled and not ticked ("D" disabled but ticked).
std::string FieldStates(const EditorPage& page) {
  std::string states;
  // For example, "dd-----" means Title and Artist are disabled and unticked, and the other five
  // fields are enabled and unticked.
  for (const EditorField& field : page.fields) states += !field.enabled ? (field.checked ? 'D' : 'd') : field.checked ? 'x' : '-';
  return states;
}

struct TickHarness : OpsHarness {
  // Both formats are chosen at index 0 but neither box is ticked, so the fields stay enabled;
  // every field on both pages then starts ticked.
  explicit TickHarness(Tab tab) : OpsHarness({}) {
    ctx.currentTab = tab;
    active = LoadActiveFormats(CustomFormatSettings{}, reporter);
    // "<Artist> - <Title>" fills Artist and Title, and "<Current Folder>/<Album>/" fills Album,
    // which accounts for the states checked below.
    EXPECT_TRUE(ChooseFormat(ctx, active, FormatKind::filename, 0, "<Artist> - <Title>"));
    EXPECT_TRUE(ChooseFormat(ctx, active, FormatKind::directory, 0, "<Current Folder>/<Album>/"));
    for (EditorPage* page : {&ctx.editor.id3v1, &ctx.editor.id3v2}) {
      for (EditorField& field : page->fields) field.checked = true;
    }
  }
  ActiveFormats active;
};

TEST(FormatTicks, TickingTakesTheFormatsFieldsAwayAndUnticksThePageUntickingGivesThemBack) {
  TickHarness h(Tab::id3v2);
  SetUseFormat(h.ctx, FormatKind::filename, true);
  EXPECT_TRUE(h.ctx.formats.useFilenameFormat);
  // Ticking takes Title and Artist away, and the "None" that follows unticks the rest of the page.
  EXPECT_EQ(FieldStates(h.ctx.editor.id3v2), "dd-----");
  SetUseFormat(h.ctx, FormatKind::directory, true);
  EXPECT_EQ(FieldStates(h.ctx.editor.id3v2), "ddd----");
  SetUseFormat(h.ctx, FormatKind::filename, false);
  EXPECT_FALSE(h.ctx.formats.useFilenameFormat);
  // The directory format is still ticked: its field stays away and the rest unticked.
  EXPECT_EQ(FieldStates(h.ctx.editor.id3v2), "--d----");
  SetUseFormat(h.ctx, FormatKind::directory, false);
  // Once no box is ticked, every field comes back enabled and ticked.
  EXPECT_EQ(FieldStates(h.ctx.editor.id3v2), "xxxxxxx");
  EXPECT_EQ(FieldStates(h.ctx.editor.id3v1), "xxxxxxx") << "the other page is not touched";

  TickHarness lyrics(Tab::lyrics);
  SetUseFormat(lyrics.ctx, FormatKind::filename, true);
  EXPECT_TRUE(lyrics.ctx.formats.useFilenameFormat);
  // On the lyrics tab the flag is still set, but no page's fields are taken away.
  EXPECT_EQ(FieldStates(lyrics.ctx.editor.id3v2), "xxxxxxx");
}

TEST(FormatTicks, AChosenFormatReplacesTheFieldsOfTheOldOneAndARejectedOneChangesNothing) {
  TickHarness h(Tab::id3v1);
  SetUseFormat(h.ctx, FormatKind::filename, true);
  ASSERT_EQ(FieldStates(h.ctx.editor.id3v1), "dd-----");
  ASSERT_TRUE(ChooseFormat(h.ctx, h.active, FormatKind::filename, 1, "<Track>. <Title>"));
  // Title belongs to both filename formats and stays away; Artist comes back unticked and Track,
  // now filled by the format, is taken away.
  EXPECT_EQ(FieldStates(h.ctx.editor.id3v1), "d-----d") << "Artist given back, Track taken away";
  EXPECT_EQ(h.active.filenameFormat, "<Track>. <Title>");
  EXPECT_EQ(h.active.selectedFileFormat, 1);
  EXPECT_EQ(h.ctx.formats.fileFormat, h.active.activeFileFormat);
  EXPECT_EQ(h.ctx.formats.fileFormat.placeholders.size(), 2u);

  const ActiveFormats before = h.active;
  // A rejected format returns false, reports the parser's message once, and leaves the active
  // formats and the fields as they were.
  EXPECT_FALSE(ChooseFormat(h.ctx, h.active, FormatKind::directory, 1, "/Mu*sic/<Artist>"));
  EXPECT_EQ(h.reporter.messages.size(), 1u) << "the parser's message";
  EXPECT_EQ(h.active.dirFormat, before.dirFormat);
  EXPECT_EQ(h.active.selectedDirFormat, before.selectedDirFormat);
  EXPECT_EQ(FieldStates(h.ctx.editor.id3v1), "d-----d");

  // Chosen while its box is not ticked: the fields stay.
  ASSERT_TRUE(ChooseFormat(h.ctx, h.active, FormatKind::directory, 0, "<Current Folder>/<Year>/"));
  // The directory box is not ticked, so choosing a new directory format moves no fields.
  EXPECT_EQ(FieldStates(h.ctx.editor.id3v1), "d-----d");
}

// A tab switch: the page left gets the fields back, all ticked; the page opened loses them.
TEST(FormatTicks, ATabSwitchMovesTheTakenFieldsToTheNewPage) {
  TickHarness h(Tab::id3v1);
  SetUseFormat(h.ctx, FormatKind::directory, true);
  ASSERT_EQ(FieldStates(h.ctx.editor.id3v1), "--d----");
  // GiveBackFormatFields returns the taken fields on the current page, and every field ends up
  // enabled and ticked.
  GiveBackFormatFields(h.ctx);
  EXPECT_EQ(FieldStates(h.ctx.editor.id3v1), "xxxxxxx");
  h.ctx.currentTab = Tab::id3v2;
  // After the tab switch, TakeAwayFormatFields applies the ticked directory format to the new
  // page: Album is disabled and the rest unticked.
  TakeAwayFormatFields(h.ctx);
  EXPECT_EQ(FieldStates(h.ctx.editor.id3v2), "--d----");

  TickHarness neither(Tab::id3v2);
  neither.ctx.editor.id3v2[kFieldTitle].checked = false;
  TakeAwayFormatFields(neither.ctx);
  GiveBackFormatFields(neither.ctx);
  // With no box ticked, taking away and giving back both leave the page alone, so the
  // hand-unticked Title stays unticked.
  EXPECT_EQ(FieldStates(neither.ctx.editor.id3v2), "-xxxxxx") << "no box ticked: nothing changes";
}

}  // namespace
}  // namespace virelo
