// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "formats/dir_format_parser.h"
#include "formats/filename_format_parser.h"
#include "operations/format_options.h"
#include "operations/formats_in_use.h"
#include "ops_fixture.h"

namespace virelo {
namespace {

using test::OpsHarness;
using Strings = std::vector<std::string>;

// The sheet's values as they come back after OK: a new filename format on top of its
// list, a new directory format, changed rename options.
FormatOptionsValues ChangedValues(const ActiveFormats& before, const CustomFormatSettings& stored) {
  FormatOptionsValues values = FormatOptionsFrom(before, stored, "/music");
  test::RecordingReporter quiet;
  FilenameFormatParser parse("<Track>. <Title>", quiet);
  EXPECT_TRUE(parse.Parse());
  values.formats.filenameFormat = "<Track>. <Title>";
  values.formats.activeFileFormat = parse.parsed;
  values.formats.fileFormats = {"<Track>. <Title>", "<Artist> - <Title>"};
  values.formats.selectedFileFormat = 0;
  values.formats.dirFormat = "<Current Folder>/<Year>/";
  values.formats.dirFormats = {"<Current Folder>/<Year>/"};
  values.formats.selectedDirFormat = 0;
  values.renameOptions.padTrackNumbers = true;
  values.renameOptions.padBelow10 = "00";
  values.renameOptions.appendChannelMode = true;
  return values;
}

TEST(FormatOptions, OkGivesBackTheOldFormatsFieldsAndTakesTheNewOnesForTheTickedBoxOnly) {
  OpsHarness h({});
  h.ctx.currentTab = Tab::id3v2;
  ActiveFormats active = LoadActiveFormats(CustomFormatSettings{}, h.reporter);
  h.ctx.formats.dirFormat = active.activeDirFormat;  // not ticked, so its fields stay
  ASSERT_TRUE(UseFilenameFormat(h.ctx, active.filenameFormat));
  CustomFormatSettings stored;
  FormatOptionsValues values = ChangedValues(active, stored);
  test::RecordingReporter quiet;
  DirFormatParser dir(values.formats.dirFormat, quiet);
  ASSERT_TRUE(dir.Parse());
  values.formats.activeDirFormat = dir.parsed;

  EXPECT_TRUE(TakeOverFormatOptions(h.ctx, active, stored, values));

  const EditorPage& page = h.ctx.editor.id3v2;
  EXPECT_TRUE(page[kFieldArtist].enabled && page[kFieldArtist].checked) << "given back by the old format";
  EXPECT_TRUE(page[kFieldAlbum].enabled && page[kFieldAlbum].checked) << "the old directory format's, given back";
  EXPECT_FALSE(page[kFieldTitle].enabled);
  EXPECT_FALSE(page[kFieldTrack].enabled);
  EXPECT_TRUE(page[kFieldYear].enabled) << "Use Directory Format is not ticked";
  EXPECT_TRUE(h.ctx.editor.id3v1[kFieldArtist].enabled);
  EXPECT_EQ(active.fileFormats, (Strings{"<Track>. <Title>", "<Artist> - <Title>"}));
  EXPECT_EQ(active.filenameFormat, "<Track>. <Title>");
  EXPECT_EQ(h.ctx.formats.fileFormat, values.formats.activeFileFormat);
  EXPECT_EQ(h.ctx.formats.dirFormat, values.formats.activeDirFormat);
  EXPECT_EQ(active.dirFormats, Strings{"<Current Folder>/<Year>/"});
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
  const std::vector<Case> cases = {{Tab::id3v1, false, true, true},
                                   {Tab::id3v2, false, false, false},
                                   {Tab::lyrics, true, true, false}};
  for (const Case& c : cases) {
    OpsHarness h({});
    h.ctx.currentTab = c.tab;
    h.ctx.formats.bUseFilenameFormat = c.useFile;
    h.ctx.formats.bUseDirFormat = c.useDir;
    ActiveFormats active = LoadActiveFormats(CustomFormatSettings{}, h.reporter);
    CustomFormatSettings stored;
    const FormatOptionsValues unchanged = FormatOptionsFrom(active, stored, "");
    EXPECT_EQ(TakeOverFormatOptions(h.ctx, active, stored, unchanged), c.none) << static_cast<int>(c.tab);
    EXPECT_EQ(active.fileFormats, unchanged.formats.fileFormats);
    EXPECT_EQ(stored, CustomFormatSettings{});
  }
}

}  // namespace
}  // namespace virelo
