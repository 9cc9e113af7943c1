// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "codecs/id3v2_row_decoder.h"
#include "codecs/id3v2_row_values.h"
#include "support/mp3_builder.h"
#include "support/tag_builder.h"

namespace virelo {
namespace {

using test::Bytes;
using test::Concat;
using test::Id3v2RawFrame;
using test::Id3v2TagOfFrames;
using test::TextBytes;

// Ties the ten compared members into one tuple of references, so a single EXPECT_EQ checks them
// together and a failure prints every field of both sides.
auto Fields(const ID3v2Values& v) {
  return std::tie(v.title, v.artist, v.album, v.year, v.comment, v.track, v.genre, v.noLyrics,
                  v.noPicture, v.noTag);
}

// What TagLib's frames give for the tag: the reference the direct decoding must equal.
ID3v2Values ThroughTagLib(const TagLib::ByteVector& tag) {
  // The reference path splits the tag, parses the split with every frame recorded and reduces
  // TagLib's frames to row values. Its location uses the split's version and the tag's full byte
  // count, like the one the test hands to ReadRowValues.
  const SplitTag split = SplitID3v2Tag(tag);
  ID3v2Location location{true, split.version, static_cast<std::int64_t>(tag.size())};
  return RowValuesFromFrames(*ParseSplitTag(location, split, FrameChoice::recordFrames).tag);
}

// The third argument, 16, is the same in every case, so the cases differ only in frames, version
// and flags. The cast hands the byte buffer to TagLib's char-based constructor, with the size
// narrowed to unsigned.
TagLib::ByteVector AsTag(const std::vector<Bytes>& frames, int version, std::uint8_t flags = 0) {
  const Bytes bytes = Id3v2TagOfFrames(frames, version, 16, flags);
  return TagLib::ByteVector(reinterpret_cast<const char*>(bytes.data()), static_cast<unsigned>(bytes.size()));
}

Bytes Frame(const std::string& id, const Bytes& content, int version = 3, std::uint16_t flags = 0) {
  return Id3v2RawFrame(id, content, version, flags);
}
// Prefixes encoding byte 0, which ID3v2 defines as ISO-8859-1, so the text bytes follow as they
// are.
Bytes Latin1(const std::string& id, const std::string& text, int version = 3) {
  return Frame(id, Concat({{0}, TextBytes(text)}), version);
}

// The name becomes the instance's test name through the naming lambda, so each must be unique and
// made of letters, digits or underscores.
struct RowCase {
  const char* name;
  std::vector<Bytes> frames;
  int version;
  bool decoded;        // whether the direct decoding covers the tag
  const char* title;   // the title a row shows; null where TagLib's versions differ
};

class RowDecoding : public ::testing::TestWithParam<RowCase> {};

// DecodeRowValues may decline a tag but must not differ from TagLib when it answers. The title
// check pins the reference itself, so a change in TagLib's own result shows up here instead of
// passing silently on both sides.
TEST_P(RowDecoding, EqualsTagLibsFramesWhereItDecodes) {
  const RowCase& c = GetParam();
  const TagLib::ByteVector tag = AsTag(c.frames, c.version);
  const ID3v2Values reference = ThroughTagLib(tag);
  const std::optional<ID3v2Values> decoded = DecodeRowValues(SplitID3v2Tag(tag));
  EXPECT_EQ(decoded.has_value(), c.decoded);
  if (decoded) {
    EXPECT_EQ(Fields(*decoded), Fields(reference));
  }
  if (c.title) {
    EXPECT_EQ(reference.title, c.title);
  }
  // ReadRowValues must equal the reference in every case, including those where DecodeRowValues
  // returns nothing.
  EXPECT_EQ(Fields(ReadRowValues({true, c.version, static_cast<std::int64_t>(tag.size())}, tag)), Fields(reference));
}

// These are the two UTF-16 byte-order marks, FF FE for little-endian and FE FF for big-endian.
// kPicture is the start of the PNG signature, enough for a picture frame to carry data.
const Bytes kUtf16LE = {0xFF, 0xFE};
const Bytes kUtf16BE = {0xFE, 0xFF};
const Bytes kPicture = {0x89, 'P', 'N', 'G'};

// An ID3v2 text frame starts with an encoding byte: 0 for ISO-8859-1, 1 for UTF-16 with a mark, 2
// for big-endian UTF-16 and 3 for UTF-8. In Utf16ValuesTakeTheFirstByteOrder the second value has
// no mark, so it is read big-endian like the first. Its surrogate pair becomes one four-byte UTF-8
// character, and the values are joined with " / ". The cases marked false are the ones
// DecodeRowValues declines.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowDecoding,
    ::testing::Values(
        RowCase{"Latin1EveryField",
                {Latin1("TIT2", "Caf\xE9"), Latin1("TPE1", "Artist"), Latin1("TALB", "Album"), Latin1("TYER", "1999"),
                 Frame("COMM", Concat({{0}, TextBytes("eng"), {0}, TextBytes("Note")})), Latin1("TRCK", "3/12"),
                 Latin1("TCON", "(17)")},
                3, true, "Caf\xC3\xA9"},
        RowCase{"Utf16ValuesTakeTheFirstByteOrder",
                {Frame("TIT2", Concat({{1}, kUtf16BE, {0, 'A', 0, 0}, {0, 'B', 0xD8, 0x3D, 0xDE, 0x00}, {0, 0}}))}, 4,
                true, "A / B\xF0\x9F\x98\x80"},
        RowCase{"Utf16LittleEndianAndBigEndianWithoutMark",
                {Frame("TIT2", Concat({{1}, kUtf16LE, {'X', 0}})), Frame("TPE1", Concat({{2}, {0, 'Y'}}))}, 3, true,
                "X"},
        RowCase{"Utf8SeveralValuesAndTrailingZeros",
                {Frame("TIT2", Concat({{3}, TextBytes("\xC3\xA9t\xC3\xA9"), {0}, TextBytes("two"), {0, 0}}), 4),
                 Frame("TCON", Concat({{3}, TextBytes("Rock"), {0, 0}, TextBytes("Pop")}), 4)},
                4, true, "\xC3\xA9t\xC3\xA9 / two"},
        RowCase{"EmptyFirstArtistFrameStillWinsAndTdrcGivesTheYear",
                {Frame("TPE1", {0}), Latin1("TPE2", "Band"), Latin1("TDRC", "2001", 4), Frame("TIT2", {3}, 4)}, 4,
                true, ""},
        RowCase{"CommentsChooseTheOneWithoutDescription",
                {Frame("COMM", Concat({{0}, TextBytes("engID3v1 Comment"), {0}, TextBytes("copy")})),
                 Frame("COMM", Concat({{0}, TextBytes("engother"), {0}, TextBytes("second")})),
                 Frame("COMM", Concat({{1}, TextBytes("eng"), kUtf16LE, {0, 0}, kUtf16LE, {'u', 0, 0, 0, 'v', 0}})),
                 Latin1("TIT2", "T")},
                3, true, "T"},
        RowCase{"DescribedCopyOfTheId3v1CommentGivesWayToTheNext",
                {Frame("COMM", Concat({{0}, TextBytes("engID3v1 Comment"), {0}, TextBytes("copy")})),
                 Frame("COMM", Concat({{0}, TextBytes("engother"), {0}, TextBytes("second")}))},
                3, true, ""},
        RowCase{"CommentWithoutTerminatorHasNeitherPart",
                {Frame("COMM", Concat({{0}, TextBytes("engonly description")})),
                 Frame("COMM", Concat({{0}, TextBytes("eng"), {0}, TextBytes("later")}))},
                3, true, ""},
        RowCase{"PictureAndLyricsFlags",
                {Frame("APIC", Concat({{0}, TextBytes("image/png"), {0, 3}, TextBytes("cover"), {0}, kPicture})),
                 Frame("USLT", Concat({{0}, TextBytes("eng"), {0}, TextBytes("la la")}))},
                3, true, ""},
        RowCase{"PictureFrameWithoutPictureData",
                {Frame("APIC", Concat({{0}, TextBytes("image/png"), {0, 3}, TextBytes("cover"), {0}}))}, 3, true, ""},
        RowCase{"Id3v22NamePaddedInAnId3v23Tag", {Latin1(std::string("TT2\0", 4), "Old")}, 3, false, "Old"},
        RowCase{"FrameWithFlags", {Frame("TIT2", Concat({{0}, TextBytes("Flagged")}), 3, 0x4000)}, 3, false,
                "Flagged"},
        RowCase{"UnknownEncoding", {Frame("TIT2", Concat({{7}, TextBytes("odd")}))}, 3, false, nullptr},
        RowCase{"LoneSurrogate", {Frame("TIT2", Concat({{1}, kUtf16LE, {0x3D, 0xD8, 'a', 0}}))}, 3, false, nullptr},
        RowCase{"BrokenUtf8", {Frame("TIT2", Concat({{3}, {0xC3, 'x'}}), 4)}, 4, false, nullptr},
        // UTF-16 without a byte-order mark reads as other readers read it: little-endian,
        // big-endian where the zero bytes stand first; later values take the first one's order.
        RowCase{"Utf16WithoutMarkIsLittleEndian",
                {Frame("TIT2", Concat({{1}, {'a', 0, 0x7C, 0x01}})), Frame("TALB", Concat({{1}, {0, 'B', 0, 'e'}})),
                 Frame("TPE1", Concat({{1}, {'x', 0, 0, 0, 'y', 0, 0, 0}})),
                 Frame("COMM", Concat({{1}, TextBytes("eng"), {0, 0}, {0, 'c', 0, 'o'}}))},
                3, true, "a\xC5\xBC"},
        RowCase{"Utf16WithoutMarkAfterAnEmptyFirstValue", {Frame("TCON", Concat({{1}, {0, 0}, {'R', 0}}))}, 3, false,
                nullptr},
        RowCase{"Utf16WithoutMarkInAnId3v24Comment",
                {Frame("COMM", Concat({{1}, TextBytes("eng"), {'d', 0, 0, 0}, {'t', 0}}), 4),
                 Frame("TIT2", Concat({{1}, {'T', 0}}), 4)},
                4, true, "T"},
        RowCase{"TrdcIsTheYearInId3v24", {Latin1("TRDC", "1980", 4), Latin1("TIT2", "T", 4)}, 4, false, "T"}),
    [](const auto& info) { return std::string(info.param.name); });

// An ID3v2.2 tag, with three-letter frame names, is declined by the direct decoding, while
// ReadRowValues still reads its title.
TEST(RowDecodingOfOldTags, LeavesId3v22TagsToTagLib) {
  const TagLib::ByteVector tag = AsTag({Id3v2RawFrame("TT2", Concat({{0}, TextBytes("Old")}), 2)}, 2);
  EXPECT_FALSE(DecodeRowValues(SplitID3v2Tag(tag)).has_value());
  EXPECT_EQ(ReadRowValues({true, 2, static_cast<std::int64_t>(tag.size())}, tag).title, "Old");
}

}  // namespace
}  // namespace virelo
