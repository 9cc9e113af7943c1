// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "codecs/id3v1_file.h"
#include "codecs/id3v2.h"
#include "model/fill_record.h"
#include "support/mp3_builder.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::Concat;

// A row read again after a change: every text and flag of the earlier read goes, the links
// to the file's other records stay.
TEST(FillRecord, ID3v1ReadReplacesStaleTextsAndKeepsLinks) {
  // plain.mp3 has no tag, while tagged.mp3 has an ID3v1.1 tag holding only a title.
  test::TempDir dir;
  test::WriteFile(dir / "plain.mp3", test::Frames(2));
  test::WriteFile(dir / "tagged.mp3", Concat({test::Frames(2), test::Id3v1TagWithTitle("Fresh")}));
  MpegHeaderTexts header;
  FileLocation where;
  FileOutcome status;
  ID3v1Record record;
  // Links to the file's other records, which FillRecord must leave pointing where they are.
  record.mpegHeader = &header;
  record.location = &where;
  record.outcome = &status;

  record.title = record.artist = record.comment = "stale";
  FillRecord(record, ID3v1File::Read(dir / "plain.mp3"));
  EXPECT_EQ(record.title, "");
  EXPECT_EQ(record.artist, "");
  EXPECT_EQ(record.comment, "");
  // A file without a v1 tag reads as track "0" and genre "Other".
  EXPECT_EQ(record.track, "0");
  EXPECT_EQ(record.genre, "Other");
  EXPECT_EQ(record.noTag, 1);

  FillRecord(record, ID3v1File::Read(dir / "tagged.mp3"));
  EXPECT_EQ(record.title, "Fresh");
  EXPECT_EQ(record.noTag, 0);
  EXPECT_EQ(record.mpegHeader, &header);
  EXPECT_EQ(record.location, &where);
  EXPECT_EQ(record.outcome, &status);
}

TEST(FillRecord, ID3v2ReadReplacesStaleTextsAndFlagsAndKeepsLinks) {
  test::TempDir dir;
  test::WriteFile(dir / "plain.mp3", Concat({test::Frames(2), test::Id3v1TagWithTitle("Only v1")}));
  // plain.mp3 carries only a v1 tag, which does not count as an ID3v2 tag, while tagged.mp3
  // carries a v2 tag with TIT2 and TALB.
  test::WriteFile(dir / "tagged.mp3", Concat({test::Id3v2Tag({{"TIT2", "T"}, {"TALB", "A"}}), test::Frames(2)}));
  MpegHeaderTexts header;
  FileLocation where;
  FileOutcome status;
  ID3v2Record record;
  record.mpegHeader = &header;
  record.location = &where;
  record.outcome = &status;

  record.title = record.genre = "stale";
  // The flags are cleared first, so the 1s afterwards can only have been set by FillRecord.
  record.noTag = record.noLyrics = record.noPicture = 0;
  FillRecord(record, ReadID3v2(dir / "plain.mp3"));
  EXPECT_EQ(record.title, "");
  EXPECT_EQ(record.genre, "");
  EXPECT_EQ(record.noTag, 1);
  EXPECT_EQ(record.noLyrics, 1);
  EXPECT_EQ(record.noPicture, 1);

  FillRecord(record, ReadID3v2(dir / "tagged.mp3"));
  EXPECT_EQ(record.title, "T");
  EXPECT_EQ(record.album, "A");
  EXPECT_EQ(record.noTag, 0);
  EXPECT_EQ(record.mpegHeader, &header);
  EXPECT_EQ(record.location, &where);
  EXPECT_EQ(record.outcome, &status);
}

}  // namespace
}  // namespace virelo
