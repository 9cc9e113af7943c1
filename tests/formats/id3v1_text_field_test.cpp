// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/id3v1_text_field.h"

namespace virelo {
namespace {

std::vector<std::string> TextsOf(const TagTexts& t) {
  return {t.title, t.artist, t.album, t.year, t.comment, t.track, t.genre};
}

// Each of the five text fields lands in its own field of the tag, and no other changes.
TEST(SetID3v1Text, EachTextFieldLandsInItsOwnField) {
  const struct {
    TagField field;
    std::string TagTexts::*text;
  } cases[] = {{kFieldTitle, &TagTexts::title},
               {kFieldArtist, &TagTexts::artist},
               {kFieldAlbum, &TagTexts::album},
               {kFieldYear, &TagTexts::year},
               {kFieldComment, &TagTexts::comment}};
  for (const auto& c : cases) {
    ID3v1Tag tag;
    tag.AddEmpty();
    const ID3v1Values before = tag.Values();
    EXPECT_TRUE(SetID3v1Text(tag, c.field, "1999"));
    ID3v1Values expected = before;
    expected.*c.text = "1999";
    const ID3v1Values after = tag.Values();
    EXPECT_EQ(TextsOf(after), TextsOf(expected)) << c.field;
  }
}

// The genre and the track are numbers in the tag: the text is not theirs to set.
TEST(SetID3v1Text, LeavesTheNumberFieldsToTheCaller) {
  for (const TagField field : {kFieldGenre, kFieldTrack}) {
    ID3v1Tag tag;
    tag.AddEmpty();
    const ID3v1Values before = tag.Values();
    EXPECT_FALSE(SetID3v1Text(tag, field, "17"));
    EXPECT_EQ(TextsOf(tag.Values()), TextsOf(before)) << field;
  }
}

}  // namespace
}  // namespace virelo
