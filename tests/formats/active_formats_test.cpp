// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "formats/active_formats.h"
#include "formats/default_formats.h"
#include "format_fixtures.h"

namespace virelo {
namespace {

using Strings = std::vector<std::string>;

// Texts the reporter records, compared exactly. In the load test below, kNull comes from
// "<Artist><Title>", whose two placeholders have nothing between them, and kInvalid follows it
// there.
const std::string kInvalid = "Invalid Format";
const std::string kNull = "A Null(empty) Separator has been used";
const std::string kFolderForbidden =
    "a file or folder name can't contain any of the following /:*?<>|\"";

// A default-constructed CustomFormatSettings stores no lists. Each list therefore becomes just its
// default text, selected at index 0, and nothing is reported.
TEST(ActiveFormats, NothingStoredGivesTheDefaultsQuietly) {
  test::RecordingReporter reporter;
  const ActiveFormats active = LoadActiveFormats(CustomFormatSettings{}, reporter);
  EXPECT_TRUE(reporter.messages.empty());
  EXPECT_EQ(active.filenameFormat, kDefaultFilenameFormat);
  EXPECT_EQ(active.activeFileFormat, test::ParseFormat("<Artist> - <Title>"));
  EXPECT_EQ(active.fileFormats, Strings{"<Artist> - <Title>"});
  EXPECT_EQ(active.selectedFileFormat, 0);
  EXPECT_EQ(active.dirFormat, kDefaultDirFormat);
  EXPECT_EQ(active.activeDirFormat, test::ParseDirFormat("<Current Folder>/<Artist>/<Album>/"));
  EXPECT_EQ(active.dirFormats, Strings{"<Current Folder>/<Artist>/<Album>/"});
  EXPECT_EQ(active.selectedDirFormat, 0);
}

// Messages come in the order filename format, file list, folder format, folder list.
// "<Artist><Title>" gives kNull then kInvalid, "<artist>" gives kInvalid, "/Mu*sic/<Artist>" gives
// kFolderForbidden and "/M/<Bad>" gives kInvalid. The empty folder entry is valid and is kept.
TEST(ActiveFormats, RejectedTextsFallBackOrAreDroppedWithTheParsersMessagesInReadingOrder) {
  CustomFormatSettings stored;
  stored.filenameFormat = "<Artist><Title>";
  stored.fileFormats = Strings{"<Title>", "<artist>", "<Track>. <Title>", "<Artist> - <Title>"};
  stored.dirFormat = "/Mu*sic/<Artist>";
  stored.dirFormats = Strings{"", "<Current Folder>\\<Artist>\\<Album>\\", "/M/<Bad>"};
  test::RecordingReporter reporter;
  const ActiveFormats active = LoadActiveFormats(stored, reporter);
  EXPECT_EQ(reporter.messages, (Strings{kNull, kInvalid, kInvalid, kFolderForbidden, kInvalid}));
  // The refused filename format falls back to "<Artist> - <Title>". Once "<artist>" is dropped
  // from the list, that text is at index 2.
  EXPECT_EQ(active.filenameFormat, "<Artist> - <Title>");
  EXPECT_EQ(active.fileFormats, (Strings{"<Title>", "<Track>. <Title>", "<Artist> - <Title>"}));
  EXPECT_EQ(active.selectedFileFormat, 2);
  EXPECT_EQ(active.dirFormat, kDefaultDirFormat);
  EXPECT_EQ(active.dirFormats, (Strings{"", "<Current Folder>\\<Artist>\\<Album>\\"}));
  // A format written with backslashes is the same format, but not the same text.
  EXPECT_EQ(active.selectedDirFormat, -1);
}

// The stored "<Title> - live" matches list entry 1, "<Title> - LIVE", despite the case, yet the
// active format keeps the stored spelling, as its suffix shows. A stored empty folder list is not
// replaced by the default, so no folder entry is selected.
TEST(ActiveFormats, SelectionIgnoresLetterCaseAndAStoredEmptyListStaysEmpty) {
  CustomFormatSettings stored;
  stored.filenameFormat = "<Title> - live";
  stored.fileFormats = Strings{"<Artist> - <Title>", "<Title> - LIVE"};
  stored.dirFormat = "/Music/<Artist>";
  stored.dirFormats = Strings{};
  test::RecordingReporter reporter;
  const ActiveFormats active = LoadActiveFormats(stored, reporter);
  EXPECT_TRUE(reporter.messages.empty());
  EXPECT_EQ(active.selectedFileFormat, 1);
  EXPECT_EQ(active.activeFileFormat.suffix, " - live");
  EXPECT_EQ(active.activeDirFormat.root, "/Music/");
  EXPECT_TRUE(active.dirFormats.empty());
  EXPECT_EQ(active.selectedDirFormat, -1);
}

// What is saved: only valid list entries; a selection takes its list entry's spelling,
// and a valid text that is in no list is kept as it is.
TEST(ActiveFormats, StoredBackTheSelectionTakesItsListEntryAndAnUnlistedTextStays) {
  // The file and folder lists are optionals here. Storing back into the same settings leaves each
  // holding only its valid entries, e.g. {"<Title> - LIVE"} from {"<artist>", "<Title> - LIVE"}.
  CustomFormatSettings stored;
  stored.filenameFormat = "<Title> - live";
  stored.fileFormats = Strings{"<artist>", "<Title> - LIVE"};
  stored.dirFormat = "/Music/<Artist>";
  stored.dirFormats = Strings{"/M/<Bad>", "<Current Folder>/<Album>/"};
  test::RecordingReporter reporter;
  StoreActiveFormats(LoadActiveFormats(stored, reporter), stored);
  EXPECT_EQ(stored.fileFormats.value_or(Strings{}), Strings{"<Title> - LIVE"});
  EXPECT_EQ(stored.filenameFormat, "<Title> - LIVE");
  EXPECT_EQ(stored.dirFormats.value_or(Strings{}), Strings{"<Current Folder>/<Album>/"});
  EXPECT_EQ(stored.dirFormat, "/Music/<Artist>");
}

}  // namespace
}  // namespace virelo
