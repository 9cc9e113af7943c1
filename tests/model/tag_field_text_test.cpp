// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "codecs/id3v1_values.h"
#include "codecs/id3v2_values.h"
#include "model/tag_field_text.h"

namespace virelo {
namespace {

// Every field reads its own text, from the records of both tags alike.
TEST(TextOf, EveryFieldReadsItsOwnText) {
  ID3v2Values v2;
  v2.title = "Title";
  v2.artist = "Artist";
  v2.album = "Album";
  v2.year = "1999";
  v2.comment = "Comment";
  v2.track = "7";
  v2.genre = "Rock";
  ID3v1Values v1;
  static_cast<TagTexts&>(v1) = v2;
  const struct {
    TagField field;
    const char* text;
  } cases[] = {{kFieldTitle, "Title"}, {kFieldArtist, "Artist"}, {kFieldAlbum, "Album"}, {kFieldYear, "1999"},
               {kFieldComment, "Comment"}, {kFieldTrack, "7"}, {kFieldGenre, "Rock"}};
  for (const auto& c : cases) {
    EXPECT_EQ(TextOf(v2, c.field), c.text) << c.field;
    EXPECT_EQ(TextOf(v1, c.field), c.text) << c.field;
  }
}

}  // namespace
}  // namespace virelo
