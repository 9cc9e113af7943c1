// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "operations/cover_view.h"
#include "ops_fixture.h"
#include "support/mp3_builder.h"
#include "support/tag_builder.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::Bytes;
using test::Concat;
using test::TempDir;

// A file whose tag holds one "APIC" frame of the given type and bytes (none: no picture).
Bytes Mp3WithPicture(const std::string& picture, int type = 3) {
  // With an empty picture the tag holds only a title frame, so the file has no "APIC" frame and no
  // picture at all.
  if (picture.empty()) return Concat({test::Id3v2Tag({{"TIT2", "x"}}), test::Frames(2)});
  // The frame body is built in order: the leading zero byte, the MIME text "image/jpeg" ended by a
  // zero byte, the picture type byte, an empty description ended by one zero byte, and then the
  // picture bytes.
  Bytes content{0};
  for (const char c : std::string("image/jpeg")) content.push_back(static_cast<std::uint8_t>(c));
  content.push_back(0);
  content.push_back(static_cast<std::uint8_t>(type));
  content.push_back(0);
  content.insert(content.end(), picture.begin(), picture.end());
  return Concat({test::Id3v2TagOfFrames({test::Id3v2RawFrame("APIC", content, 3)}, 3, 0), test::Frames(2)});
}

// The expected captions show the pieces a caption is built from: the format taken from the MIME
// type, the pixel size, the byte count with thousands grouped, and a note when the picture type is
// not the front cover.
TEST(CoverView, CaptionNamesFormatPixelsAndGroupedBytes) {
  // Three marker bytes plus 48210 filler bytes give the 48,213 bytes in the caption; type 3 is the
  // front cover, so no note is added.
  ID3v2Picture jpeg{std::string("\xFF\xD8\xFF") + std::string(48210, 'x'), "image/jpeg", 3, ""};
  EXPECT_EQ(PictureCaption(jpeg, 640, 640), "JPEG, 640 \u00D7 640, 48,213 bytes");
  // Zero width and height leave the pixel part out of the caption, and type 4 is not the front
  // cover, so the note is appended.
  ID3v2Picture webp{"RIFF", "image/webp", 4, ""};
  EXPECT_EQ(PictureCaption(webp, 0, 0), "WEBP, 4 bytes; not marked as the front cover");
  EXPECT_EQ(GroupedNumber(1234567), "1,234,567");
  EXPECT_EQ(GroupedNumber(999), "999");
}

// The current file's cover is its front cover, else its first picture; several selected
// files share a picture only when every one holds the same bytes.
TEST(CoverView, SaysWhetherTheSelectedFilesShareOnePicture) {
  TempDir dir;
  test::WriteFile(dir / "a.mp3", Mp3WithPicture("\xFF\xD8\xFF one", 5));
  test::WriteFile(dir / "b.mp3", Mp3WithPicture("\xFF\xD8\xFF one"));
  test::WriteFile(dir / "c.mp3", Mp3WithPicture("\xFF\xD8\xFF two"));
  // Files d and e hold no picture, so only rows 0 to 2 can give a cover.
  test::WriteFile(dir / "d.mp3", Mp3WithPicture(""));
  test::WriteFile(dir / "e.mp3", Mp3WithPicture(""));
  test::OpsHarness h({dir / "a.mp3", dir / "b.mp3", dir / "c.mp3", dir / "d.mp3", dir / "e.mp3"});
  struct Case {
    int current;
    std::vector<int> selected;
    std::string sharing;
  };
  // Files a and b hold the same bytes under different types (5 and 3), so sharing compares picture
  // bytes only; file c differs, and a file without a picture breaks any sharing.
  const Case cases[] = {
      {0, {0}, ""},
      {0, {0, 1}, "All 2 selected files have the same picture."},
      {1, {0, 1, 2}, "The 3 selected files do not share one picture."},
      {3, {3, 4}, "None of the 2 selected files has a picture."},
      {4, {2, 4}, "The 2 selected files do not share one picture."},
  };
  for (const Case& c : cases) {
    const CoverView view = ViewCovers(h.ws, c.current, c.selected);
    EXPECT_EQ(view.sharing, c.sharing) << c.current;
    // Rows 0 to 2 hold a picture and rows 3 and 4 do not, so a cover exists exactly when the
    // current row is below 3.
    EXPECT_EQ(view.cover.has_value(), c.current < 3);
  }
  // File a's only picture has type 5; with no front cover its first picture is the cover, and an
  // empty selection still gives the current file's cover.
  EXPECT_EQ(ViewCovers(h.ws, 0, {}).cover->type, 5);
}

}  // namespace
}  // namespace virelo
