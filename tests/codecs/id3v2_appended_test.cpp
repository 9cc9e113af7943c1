// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "codecs/appended_tags.h"
#include "codecs/id3v2.h"
#include "codecs/lyrics3.h"
#include "platform/file.h"
#include "platform/file_error.h"
#include "support/mp3_builder.h"
#include "support/tag_builder.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::ApeTag;
using test::Bytes;
using test::Concat;
using test::Lyrics3v1Tag;
using test::Lyrics3v2Tag;
using test::TextBytes;

// Three audio frames from the test builder, used as the body between the leading tag and the
// trailing tags in these tests.
const Bytes kAudio = test::Frames(3);
// An ID3v1 tag, which the expected sizes below count as 128 bytes; most stacks end with it.
const Bytes kId3v1 = test::Id3v1Tag({"T", "A", "B", "1999", "C"});

// Each case puts a different stack of trailing tags behind the same ID3v2 tag and audio, and the
// expected size is the total of the trailing tags that are recognised, counted back from the end.
TEST(AppendedTags, SizeOfEveryStackOfTrailingTags) {
  const Bytes lyricsV2 = Lyrics3v2Tag({{"IND", "10"}, {"LYR", "Some lyrics"}});
  const Bytes lyricsV1 = Lyrics3v1Tag("Old lyrics");
  const Bytes apeWithHeader = ApeTag("Title", "Ape", true);
  const Bytes apeFooterOnly = ApeTag("Title", "Ape", false);
  Bytes badDigits = lyricsV2;
  // A Lyrics3 v2 tag ends with six size digits followed by the nine-byte "LYRICS200" marker, so 12
  // bytes from the end falls inside the digits; with a non-digit there, only the ID3v1 tag's 128
  // bytes are counted.
  badDigits[badDigits.size() - 12] = 'x';
  Bytes hugeApe = apeFooterOnly;
  // Bytes 12 to 15 of the 32-byte APE footer hold the tag size, low byte first; 0xFF in the lowest
  // byte and 0x7F in the highest raise it past 2 GiB, far beyond this small file.
  hugeApe[hugeApe.size() - 32 + 12] = 0xFF;  // size far beyond the file
  hugeApe[hugeApe.size() - 32 + 15] = 0x7F;
  struct Case {
    const char* name;
    Bytes tail;
    std::size_t expected;
  };
  // The cases show that a Lyrics3 v1 tag is only counted with an ID3v1 tag behind it, and that APE
  // and Lyrics3 v2 tags are counted in either order.
  const std::vector<Case> cases = {
      {"none", {}, 0},
      {"ID3v1", kId3v1, 128},
      {"Lyrics3 v2 + ID3v1", Concat({lyricsV2, kId3v1}), lyricsV2.size() + 128},
      {"Lyrics3 v2 without ID3v1", lyricsV2, lyricsV2.size()},
      {"Lyrics3 v1 + ID3v1", Concat({lyricsV1, kId3v1}), lyricsV1.size() + 128},
      {"Lyrics3 v1 needs ID3v1", lyricsV1, 0},
      {"APE + Lyrics3 v2 + ID3v1", Concat({apeWithHeader, lyricsV2, kId3v1}),
       apeWithHeader.size() + lyricsV2.size() + 128},
      {"Lyrics3 v2 + APE + ID3v1", Concat({lyricsV2, apeFooterOnly, kId3v1}),
       lyricsV2.size() + apeFooterOnly.size() + 128},
      {"APE alone", apeWithHeader, apeWithHeader.size()},
      {"Lyrics3 v2 with a damaged size", Concat({badDigits, kId3v1}), 128},
      {"APE claiming more than the file", Concat({hugeApe, kId3v1}), 128},
  };
  // One file is rewritten for every case, so each run sees only that case's tail.
  test::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::WriteFile(dir / "f.mp3", Concat({test::Id3v2Tag({{"TIT2", "T"}}), kAudio, c.tail}));
    EXPECT_EQ(GetAppendedTagSize(dir / "f.mp3"), static_cast<std::int64_t>(c.expected));
  }
  // A file that cannot be opened throws FileError rather than reporting a size of zero.
  EXPECT_THROW(GetAppendedTagSize(dir / "missing.mp3"), FileError);
}

// Writes a little-endian 32-bit value into a copy of `bytes` at `at` counted from the end.
Bytes WithFieldFromEnd(Bytes bytes, std::size_t fromEnd, std::uint32_t value) {
  // Byte i receives bits 8i to 8i+7, low byte first; 3000 (0x0BB8), for example, is written as B8
  // 0B 00 00; `fromEnd` must be at least 4 and at most the size of `bytes`.
  for (std::size_t i = 0; i < 4; ++i) bytes[bytes.size() - fromEnd + i] = static_cast<std::uint8_t>(value >> (8 * i));
  return bytes;
}

// APE footer fields, counted from the end of the tag.
constexpr std::size_t kApeVersion = 32 - 8, kApeSize = 32 - 12, kApeCount = 32 - 16, kApeFlags = 32 - 20;

// Only tags that add up are counted; the end marker of one that does not is reported as
// damage, and nothing in front of it is counted.
TEST(AppendedTags, OnlyCompleteTagsCountAndADamagedOneIsReported) {
  using Damage = AppendedTags::Damage;
  const Bytes ape = ApeTag("Title", "Ape", false);  // one item of 3 + 4 + 8 bytes, then the footer
  const Bytes apeWithHeader = ApeTag("Title", "Ape", true);
  // The size of the whole footer-only tag, items plus footer, which the cases below use as the
  // base for sizes that no longer add up.
  const std::uint32_t apeSize = static_cast<std::uint32_t>(ape.size());
  const Bytes lyricsV2 = Lyrics3v2Tag({{"LYR", "words"}});
  Bytes headerSaysOther = apeWithHeader;
  // The header sits at the start of the tag, so byte 12 is the low byte of the header's own size
  // field; only that byte is written, which here makes the header disagree with the footer by one.
  headerSaysOther[12] = static_cast<std::uint8_t>(apeSize + 1);  // the header's size
  Bytes headerMissing = apeWithHeader;
  // The footer still announces a header, but the header's preamble no longer starts where it
  // should.
  headerMissing[0] = 'X';
  Bytes keyWithoutEnd = ape;
  // An APE item starts with a 4-byte value length and 4 bytes of flags, so the key "Title" begins
  // at offset 8 and its 5 bytes are followed by the terminator at offset 13.
  keyWithoutEnd[8 + 5] = 'x';  // the zero byte after the key
  Bytes beginMissing = lyricsV2;
  // Breaks the first byte of the "LYRICSBEGIN" marker that opens the tag, while its end marker and
  // size remain intact.
  beginMissing[0] = 'X';
  struct Case {
    const char* name;
    Bytes tail;
    std::size_t expected;
    Damage damage;
  };
  // The expected sizes show what gets counted: version 1000 is accepted and 3000 is not; the
  // 5100-byte Lyrics3 v1 tag counts 5100 + 11 ("LYRICSBEGIN") + 9 ("LYRICSEND") + 128 bytes; in
  // the last case the intact Lyrics3 v2 tag is counted even though the damaged APE tag in front of
  // it is reported.
  const std::vector<Case> cases = {
      {"APE footer claiming 10 KiB more", Concat({WithFieldFromEnd(ape, kApeSize, apeSize + 10240), kId3v1}), 128,
       Damage::ape},
      {"APE footer with a count that does not add up", Concat({WithFieldFromEnd(ape, kApeCount, 2), kId3v1}), 128,
       Damage::ape},
      {"APE key without its zero byte", Concat({keyWithoutEnd, kId3v1}), 128, Damage::ape},
      {"APE version 3000", Concat({WithFieldFromEnd(ape, kApeVersion, 3000), kId3v1}), 128, Damage::ape},
      {"APE header where the footer belongs", WithFieldFromEnd(ape, kApeFlags, 1u << 29), 0, Damage::ape},
      {"APE header with another size", Concat({headerSaysOther, kId3v1}), 128, Damage::ape},
      {"APE header announced but missing", Concat({headerMissing, kId3v1}), 128, Damage::ape},
      {"APE version 1000", Concat({WithFieldFromEnd(ape, kApeVersion, 1000), kId3v1}), ape.size() + 128,
       Damage::none},
      {"Lyrics3 v2 without its begin marker", Concat({beginMissing, kId3v1}), 128, Damage::lyrics3},
      {"Lyrics3 v1 of more than 5100 bytes", Concat({Lyrics3v1Tag(std::string(5101, 'a')), kId3v1}), 128,
       Damage::lyrics3},
      {"Lyrics3 v1 of 5100 bytes", Concat({Lyrics3v1Tag(std::string(5100, 'a')), kId3v1}), 5100 + 20 + 128,
       Damage::none},
      {"complete Lyrics3 v2 behind a damaged APE tag",
       Concat({WithFieldFromEnd(ape, kApeSize, apeSize + 400), lyricsV2, kId3v1}), lyricsV2.size() + 128,
       Damage::ape},
  };
  test::TempDir dir;
  const Bytes audio = test::Frames(30);  // more than 10 KiB, so a wrong size still fits in the file
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // These files have no leading ID3v2 tag, so nothing sits in front of the audio.
    test::WriteFile(dir / "f.mp3", Concat({audio, c.tail}));
    EXPECT_EQ(GetAppendedTagSize(dir / "f.mp3"), static_cast<std::int64_t>(c.expected));
    const File file(dir / "f.mp3", File::Mode::read);
    // The `damaged` field names the kind of tag whose end marker was found but did not add up, or
    // none.
    EXPECT_EQ(FindAppendedTags(file, file.size(), 0).damaged, c.damage);
  }
}

TEST(AppendedTags, NeverReachIntoTheLeadingTag) {
  test::TempDir dir;
  // A whole file that is an ID3v2 tag whose padding ends in what looks like an ID3v1 tag.
  const Bytes tag = test::Id3v2Tag({{"TIT2", "T"}}, 3, 200);
  // The whole file is a single ID3v2 tag and contains no audio.
  Bytes file = tag;
  // Overwrites the last 128 bytes of the tag, inside its padding, with a valid ID3v1 tag.
  std::copy(kId3v1.begin(), kId3v1.end(), file.end() - 128);
  test::WriteFile(dir / "f.mp3", file);
  // The search for trailing tags stops at the end of the leading tag, so the look-alike ID3v1 tag
  // inside it is not counted.
  EXPECT_EQ(GetAppendedTagSize(dir / "f.mp3"), 0);
}

TEST(Lyrics3, LyricsTextIsReadAsLatin1) {
  test::TempDir dir;
  // Raw Latin-1 bytes: 0xE9 and 0xEF should come back as the UTF-8 "é" and "ï", and the CRLF
  // should be kept unchanged.
  const std::string latin1 = "Caf\xE9\r\nna\xEFve";
  struct Case {
    const char* name;
    Bytes tail;
    int version;
    bool hasLyrics;
  };
  const std::vector<Case> cases = {
      {"v2", Concat({Lyrics3v2Tag({{"IND", "10"}, {"LYR", latin1}, {"AUT", "Someone"}}), kId3v1}), 2, true},
      {"v2 without lyrics field", Concat({Lyrics3v2Tag({{"IND", "00"}, {"ETT", "Title"}}), kId3v1}), 2, false},
      {"v1", Concat({Lyrics3v1Tag(latin1), kId3v1}), 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::WriteFile(dir / "f.mp3", Concat({kAudio, c.tail}));
    const File file(dir / "f.mp3", File::Mode::read);
    // The same reader serves both to locate the tags and to read the lyrics text.
    const CachedFileReader reader(file, 0, 0);
    const AppendedTags tags = FindAppendedTags(reader, file.size(), 0);
    ASSERT_TRUE(tags.lyrics3.has_value());
    EXPECT_EQ(tags.lyrics3->version, c.version);
    EXPECT_EQ(tags.lyrics3->hasLyrics, c.hasLyrics);
    // When the tag has no LYR field, the lyrics read as an empty string.
    EXPECT_EQ(ReadLyrics3Lyrics(reader, *tags.lyrics3), c.hasLyrics ? "Café\r\nnaïve" : "");
  }
}

// Lyrics in a Lyrics3 tag count at a folder load but not at a row refresh.
TEST(Lyrics3, CountForTheLoadButNotForTheRefresh) {
  // As the cases show, `noLyrics` is 0 when lyrics were found and 1 when none were.
  struct Case {
    const char* name;
    Bytes file;
    int noLyricsAtLoad;
    int noLyricsAtRefresh;
  };
  // The USLT frame body consists of encoding byte 0, the language "eng", the terminator of an
  // empty description, and then the text "la".
  const Bytes uslt = test::Id3v2RawFrame("USLT", Concat({{0}, TextBytes("eng"), {0}, TextBytes("la")}), 3);
  // Only the folder-load read picks up Lyrics3 lyrics; the refresh read finds lyrics in the ID3v2
  // USLT frame alone.
  const std::vector<Case> cases = {
      {"Lyrics3 v2, no ID3v2 tag", Concat({kAudio, Lyrics3v2Tag({{"LYR", "words"}}), kId3v1}), 0, 1},
      {"Lyrics3 v1 behind an ID3v2 tag",
       Concat({test::Id3v2Tag({{"TIT2", "T"}}), kAudio, Lyrics3v1Tag("words"), kId3v1}), 0, 1},
      {"Lyrics3 v2 behind APE", Concat({kAudio, Lyrics3v2Tag({{"LYR", "w"}}), ApeTag("A", "B", true), kId3v1}), 0, 1},
      {"Lyrics3 v2 without lyrics", Concat({kAudio, Lyrics3v2Tag({{"INF", "x"}}), kId3v1}), 1, 1},
      {"ID3v2 lyrics", Concat({test::Id3v2TagOfFrames({uslt}, 3), kAudio}), 0, 0},
  };
  test::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::WriteFile(dir / "f.mp3", c.file);
    const ID3v2Values atLoad = ReadID3v2(dir / "f.mp3");
    const ID3v2Values atRefresh = ReadID3v2ForRefresh(dir / "f.mp3");
    EXPECT_EQ(atLoad.noLyrics, c.noLyricsAtLoad);
    EXPECT_EQ(atRefresh.noLyrics, c.noLyricsAtRefresh);
  }
}

TEST(Lyrics3, DamagedTagsAreNotFollowed) {
  std::vector<Bytes> tails;
  // Each tail carries an end marker whose size or content does not hold up, and reading it must
  // neither throw nor report lyrics.
  tails.push_back(TextBytes("999999LYRICS200"));                     // size beyond the file
  tails.push_back(TextBytes("LYRICSBEGINLYR99999abc000022LYRICS200"));  // field longer than its tag
  tails.push_back(Concat({TextBytes("LYRICSEND"), kId3v1}));          // end without a beginning
  tails.push_back(TextBytes("000000LYRICS200"));                     // size below the begin marker
  test::TempDir dir;
  for (const auto& tail : tails) {
    test::WriteFile(dir / "f.mp3", Concat({kAudio, tail}));
    ID3v2Values record;
    // `record` is assigned inside the macro, so it would keep its default values if the read
    // threw.
    EXPECT_NO_THROW(record = ReadID3v2(dir / "f.mp3"));
    EXPECT_EQ(record.noLyrics, 1);
    // At most the 128-byte ID3v1 tag is counted, and only in the case that has one.
    EXPECT_LE(GetAppendedTagSize(dir / "f.mp3"), 128);
  }
}

}  // namespace
}  // namespace virelo
