// SPDX-License-Identifier: GPL-3.0-or-later
#include "codecs/id3v1_tag.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "codecs/id3v1_file.h"
#include "platform/file.h"
#include "platform/file_error.h"
#include "support/id3v1_field_writers.h"
#include "support/mp3_builder.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::Bytes;
using test::TempDir;

Bytes Audio(std::size_t n) { return test::AudioLikeBytes(n); }

// An ID3v1.0 tag: its 30-character comment runs over the marker and track bytes.
Bytes Id3v10Tag() {
  test::Id3v1Fields fields;
  fields.title = "Old";
  Bytes tag = test::Id3v1Tag(fields);
  for (std::size_t i = 97; i < 127; ++i) tag[i] = 'c';
  return tag;
}

// One change made twice: through the value, all in memory, and through one field writer
// call each.
struct ChangeCase {
  const char* name;
  std::function<Bytes()> tag;
  std::function<void(ID3v1Tag&)> inMemory;
  std::function<void(const std::string&)> perField;
};

class ID3v1TagChangeTable : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ID3v1TagChangeTable, OneWriteLeavesTheBytesOfOneWriterPerField) {
  const ChangeCase& c = GetParam();
  TempDir dir;
  const std::string byValue = dir / "value.mp3";
  const std::string byField = dir / "field.mp3";
  test::WriteFile(byValue, test::Concat({Audio(600), c.tag()}));
  test::WriteFile(byField, test::Concat({Audio(600), c.tag()}));

  ID3v1TagEdit edit(byValue);
  edit.tag().AddEmpty();
  c.inMemory(edit.tag());
  edit.Update();
  ID3v1File::AddEmptyTag(byField);
  c.perField(byField);

  EXPECT_EQ(test::ReadFile(byValue), test::ReadFile(byField));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ID3v1TagChangeTable,
    ::testing::Values(
        ChangeCase{"AllFieldsOfAnId3v11Tag", [] { return test::Id3v1Tag({}); },
                   [](ID3v1Tag& t) {
                     t.SetTitle("Tïtle that is longer than thirty bytes");
                     t.SetArtist("Artist");
                     t.SetAlbum("");
                     t.SetYear("19999");
                     t.SetComment("Comment");
                     t.SetTrack(7);
                     t.SetGenre(17);
                   },
                   [](const std::string& p) {
                     test::WriteID3v1Title(p, "Tïtle that is longer than thirty bytes");
                     test::WriteID3v1Artist(p, "Artist");
                     test::WriteID3v1Album(p, "");
                     test::WriteID3v1Year(p, "19999");
                     test::WriteID3v1Comment(p, "Comment");
                     test::WriteID3v1Track(p, 7);
                     test::WriteID3v1Genre(p, 17);
                   }},
        // The comment's width follows the version the tag has when it is set.
        ChangeCase{"CommentThenTrackOfAnId3v10Tag", Id3v10Tag,
                   [](ID3v1Tag& t) {
                     t.SetComment("a comment of exactly thirty ch");
                     t.SetTrack(300);
                   },
                   [](const std::string& p) {
                     test::WriteID3v1Comment(p, "a comment of exactly thirty ch");
                     test::WriteID3v1Track(p, 300);
                   }},
        ChangeCase{"TrackThenCommentOfAnId3v10Tag", Id3v10Tag,
                   [](ID3v1Tag& t) {
                     t.SetTrack(3);
                     t.SetComment("a comment of exactly thirty ch");
                     t.SetGenre(-1);
                   },
                   [](const std::string& p) {
                     test::WriteID3v1Track(p, 3);
                     test::WriteID3v1Comment(p, "a comment of exactly thirty ch");
                     test::WriteID3v1Genre(p, -1);
                   }},
        ChangeCase{"AddedToAFileWithoutTag", [] { return Bytes(); },
                   [](ID3v1Tag& t) { t.SetTitle("New"); },
                   [](const std::string& p) { test::WriteID3v1Title(p, "New"); }},
        ChangeCase{"CleanedAfterAChange", [] { return test::Id3v1Tag({}); },
                   [](ID3v1Tag& t) {
                     t.SetTitle("x");
                     t.Clean();
                   },
                   [](const std::string& p) {
                     test::WriteID3v1Title(p, "x");
                     ID3v1File::CleanTag(p);
                   }}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST(ID3v1TagTest, AChangedTagTheFileLacksRaisesAndWritesNothing) {
  TempDir dir;
  const std::string path = dir / "song.mp3";
  const Bytes audio = Audio(300);
  test::WriteFile(path, audio);
  File file(path, File::Mode::readWrite);
  ID3v1Tag tag = ID3v1Tag::ReadFrom(file);
  EXPECT_FALSE(tag.present());
  tag.SetGenre(3);
  EXPECT_THROW(tag.WriteTo(file), FileError);
  EXPECT_EQ(test::ReadFile(path), audio);
}

// Nothing is written when nothing changed: a handle that may only read takes the write.
TEST(ID3v1TagTest, AnUnchangedTagWritesNothing) {
  TempDir dir;
  const std::string path = dir / "song.mp3";
  test::WriteFile(path, test::Concat({Audio(300), test::Id3v1Tag({})}));
  File file(path, File::Mode::read);
  ID3v1Tag tag = ID3v1Tag::ReadFrom(file);
  tag.SetTitle("");
  tag.Clean();
  EXPECT_NO_THROW(tag.WriteTo(file));
}

// The edit may go on after a write: the next write starts from what the file now holds
// and does not append a second tag.
TEST(ID3v1TagTest, ASecondWriteChangesTheTagTheFirstAppended) {
  TempDir dir;
  const std::string path = dir / "song.mp3";
  test::WriteFile(path, Audio(50));
  ID3v1TagEdit edit(path);
  edit.tag().AddEmpty();
  edit.tag().SetTitle("One");
  edit.Update();
  edit.tag().SetArtist("Two");
  edit.Update();

  const Bytes bytes = test::ReadFile(path);
  ASSERT_EQ(bytes.size(), 50u + 128u);
  const ID3v1Values record = ID3v1File::Read(path);
  EXPECT_EQ(record.title, "One");
  EXPECT_EQ(record.artist, "Two");
}

// "TAG" inside an ID3v2 tag that reaches into a short file's last 128 bytes is no ID3v1
// tag: the file lists none, and a write appends one behind the ID3v2 tag, whose bytes stay.
TEST(ID3v1TagTest, TagBytesInsideTheID3v2TagAreNoID3v1Tag) {
  TempDir dir;
  const std::string path = dir / "song.mp3";
  Bytes id3v2 = {'I', 'D', '3', 3, 0, 0, 0, 0, 1, 0};  // a body of 128 bytes
  Bytes body(128, 0);
  const std::string inside = "TAGInside";
  // 10 + 128 + 20 bytes: the last 128 bytes begin 20 bytes into the body.
  std::copy(inside.begin(), inside.end(), body.begin() + 20);
  id3v2.insert(id3v2.end(), body.begin(), body.end());
  const Bytes original = test::Concat({id3v2, Audio(20)});
  test::WriteFile(path, original);

  EXPECT_TRUE(ID3v1File::Read(path).noTag);
  ID3v1TagEdit edit(path);
  edit.tag().AddEmpty();
  edit.tag().SetTitle("Own");
  edit.Update();

  const Bytes bytes = test::ReadFile(path);
  ASSERT_EQ(bytes.size(), original.size() + 128u);
  EXPECT_TRUE(std::equal(original.begin(), original.end(), bytes.begin()));
  EXPECT_EQ(ID3v1File::Read(path).title, "Own");
}

// An ID3v2 tag that claims more bytes than the file holds is cut short: an ID3v1 tag in
// the last 128 bytes is read where other readers find it, but none is added behind such a
// tag, which would then take it in.
TEST(ID3v1TagTest, BehindACutShortID3v2TagAnID3v1TagIsReadButNotAdded) {
  TempDir dir;
  const std::string path = dir / "song.mp3";
  const Bytes cutShort = {'I', 'D', '3', 4, 0, 0x10, 0, 0, 1, 0x30};
  test::WriteFile(path, cutShort);
  ID3v1TagEdit edit(path);
  edit.tag().AddEmpty();
  edit.tag().SetTitle("Own");
  EXPECT_THROW(edit.Update(), FileError);
  EXPECT_EQ(test::ReadFile(path), cutShort);

  test::WriteFile(path, test::Concat({cutShort, test::Id3v1TagWithTitle("Found")}));
  EXPECT_EQ(ID3v1File::Read(path).title, "Found");

  // Shorter than a tag header: the tag added would complete "ID3" into one that takes it in.
  const Bytes start = {'I', 'D', '3', 0, 0, 0, 0, 0, 0};
  test::WriteFile(path, start);
  ID3v1TagEdit again(path);
  again.tag().AddEmpty();
  again.tag().SetTitle("Own");
  EXPECT_THROW(again.Update(), FileError);
  EXPECT_EQ(test::ReadFile(path), start);
}

// A borrowed file open only for reading is opened again for writing, and the caller's
// file then reads the written tag and the grown size without another open.
TEST(ID3v1TagTest, AnEditThroughABorrowedReadOnlyFileWritesThroughItsReopenedFile) {
  test::TempDir dir;
  const std::string path = dir / "a.mp3";
  const test::Bytes audio = test::Frames(3);
  test::WriteFile(path, audio);
  File file(path, File::Mode::read);
  ASSERT_EQ(file.size(), static_cast<std::int64_t>(audio.size()));
  {
    ID3v1TagEdit edit(file);
    edit.tag().AddEmpty();
    edit.tag().SetTitle("Borrowed");
    edit.Update();
  }
  ASSERT_TRUE(file.isWritable());
  EXPECT_EQ(file.size(), static_cast<std::int64_t>(audio.size()) + 128);
  EXPECT_EQ(ID3v1File::Read(file).title, "Borrowed");
  EXPECT_EQ(ID3v1File::Read(path).title, "Borrowed");
  const test::Bytes written = test::ReadFile(path);
  EXPECT_EQ(test::Bytes(written.begin(), written.begin() + static_cast<std::ptrdiff_t>(audio.size())), audio);
}

}  // namespace
}  // namespace virelo
