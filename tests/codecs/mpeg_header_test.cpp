// SPDX-License-Identifier: GPL-3.0-or-later
#include "codecs/mpeg_header.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <random>

#include "platform/file.h"
#include "support/mp3_builder.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::Bytes;
using test::Concat;
using test::FrameKind;
using test::TempDir;

Bytes Zeros(std::size_t n) { return Bytes(n, 0); }

// An ID3v2.3 tag of exactly `total` bytes (one text frame, the rest padding).
Bytes Id3v2TagOfSize(int total) {
  // The tag built with default arguments is taken as the framed size, and the remainder up to
  // total goes in as the third argument. With a total of 4096, the frames placed behind it are
  // found at 4096.
  const int framed = static_cast<int>(test::Id3v2Tag({{"TIT2", "x"}}).size());
  return test::Id3v2Tag({{"TIT2", "x"}}, 3, total - framed);
}

// Analyse fills the header in place, and the returned copy carries the position, path and frame
// fields for the checks.
MpegHeader AnalyseFile(const std::string& path) {
  MpegHeader header;
  header.Analyse(path);
  return header;
}

// The name defaults to a.mp3 because only names ending in .mp3 are analysed. Tests that reuse a
// name in one folder use the same path.
MpegHeader AnalyseBytes(const TempDir& dir, const Bytes& bytes, const std::string& name = "a.mp3") {
  test::WriteFile(dir / name, bytes);
  return AnalyseFile(dir / name);
}

// fileSize is left out, because even without a frame it gives the file's real size, which each
// caller checks on its own.
void ExpectNoFrameTexts(const MpegHeaderTexts& t) {
  EXPECT_EQ(t.headerPosition, "0 bytes");
  EXPECT_EQ(t.length, "00:00");
  EXPECT_EQ(t.mpegVersion, "MPEG 0 Layer 0");
  EXPECT_EQ(t.bitrate, "0 kbps");
  EXPECT_EQ(t.frames, "0");
  EXPECT_EQ(t.frequency, "0 Hz");
  EXPECT_EQ(t.mode, "Invalid");
  EXPECT_EQ(t.crc, "No");
  EXPECT_EQ(t.copyright, "No");
  EXPECT_EQ(t.original, "No");
  EXPECT_EQ(t.emphasis, "Invalid");
}

// --- Header decoding ---

struct HeaderBytesCase {
  const char* what;
  std::uint8_t bytes[4];
  bool valid;
};

class ParseHeaderRules : public testing::TestWithParam<HeaderBytesCase> {};

// ParseHeader reports validity, yet header() must hold the four bytes even when they are rejected.
TEST_P(ParseHeaderRules, AcceptsOnlyValidHeadersAndAlwaysStoresThem) {
  const auto& c = GetParam();
  MpegHeader header;
  EXPECT_EQ(header.ParseHeader(c.bytes), c.valid) << c.what;
  // The first byte is widened to uint32_t before the shift by 24, since 0xFF shifted into the top
  // bit of an int would overflow. The other bytes fit an int after promotion.
  const std::uint32_t stored = (std::uint32_t{c.bytes[0]} << 24) | (c.bytes[1] << 16) | (c.bytes[2] << 8) | c.bytes[3];
  EXPECT_EQ(header.header(), stored) << c.what;
}

// In the MPEG audio header layout, FF FB 90 00 has all eleven sync bits, version bits 11 (MPEG 1),
// layer bits 01 (Layer III), bitrate index 9 (128 kbit/s), sampling index 0 (44100 Hz) and
// emphasis 0. Each rejected case changes one field. FF DB clears a sync bit, FF EB sets version 01
// and FF F9 sets layer 00. Third bytes 00, F0 and 9C give bitrate index 0, bitrate index 15 and
// sampling index 3. FF E3 keeps the sync bits but sets version 00, which is MPEG 2.5.
INSTANTIATE_TEST_SUITE_P(
    Rules, ParseHeaderRules,
    testing::Values(HeaderBytesCase{"MPEG 1 Layer III 128 kbit/s", {0xFF, 0xFB, 0x90, 0x00}, true},
                    HeaderBytesCase{"emphasis 3 is allowed", {0xFF, 0xFB, 0x90, 0x03}, true},
                    HeaderBytesCase{"MPEG 2.5 (sync bits 11 only)", {0xFF, 0xE3, 0x10, 0x00}, true},
                    HeaderBytesCase{"first byte not 0xFF", {0xFE, 0xFB, 0x90, 0x00}, false},
                    HeaderBytesCase{"sync bits incomplete", {0xFF, 0xDB, 0x90, 0x00}, false},
                    HeaderBytesCase{"reserved version", {0xFF, 0xEB, 0x90, 0x00}, false},
                    HeaderBytesCase{"reserved layer", {0xFF, 0xF9, 0x90, 0x00}, false},
                    HeaderBytesCase{"free-format bitrate", {0xFF, 0xFB, 0x00, 0x00}, false},
                    HeaderBytesCase{"bitrate index 15", {0xFF, 0xFB, 0xF0, 0x00}, false},
                    HeaderBytesCase{"sampling index 3", {0xFF, 0xFB, 0x9C, 0x00}, false},
                    HeaderBytesCase{"reserved emphasis", {0xFF, 0xFB, 0x90, 0x02}, false}));

struct FrameKindCase {
  const char* what;
  FrameKind shape;
  int bitrate;
  int frequency;
  int frameLength;
};

class FrameKinds : public testing::TestWithParam<FrameKindCase> {};

TEST_P(FrameKinds, DecodeBitrateFrequencyAndStandardFrameLength) {
  const auto& c = GetParam();
  const Bytes bytes = test::FrameHeader(c.shape);
  MpegHeader header;
  ASSERT_TRUE(header.ParseHeader(bytes.data())) << c.what;
  EXPECT_EQ(header.GetBitrate(), c.bitrate) << c.what;
  EXPECT_EQ(header.GetFrequency(), c.frequency) << c.what;
  EXPECT_EQ(header.GetFrameLength(), c.frameLength) << c.what;
}

// The empty shape {} is MPEG 1 Layer III at 128 kbit/s and 44100 Hz, as its expected values show.
// layerCode carries the header's raw layer bits, so 2 is Layer II and 3 is Layer I.
INSTANTIATE_TEST_SUITE_P(
    Tables, FrameKinds,
    testing::Values(
        FrameKindCase{"MPEG 1 Layer III", {}, 128, 44100, 417},
        FrameKindCase{"MPEG 1 Layer III padded", {.padding = 1}, 128, 44100, 418},
        FrameKindCase{"MPEG 1 Layer III 320 kbit/s 48 kHz", {.bitrateIndex = 14, .sampleIndex = 1}, 320, 48000, 960},
        FrameKindCase{"MPEG 2 Layer III", {.version = 2, .bitrateIndex = 8}, 64, 22050, 208},
        FrameKindCase{"MPEG 2 Layer III padded", {.version = 2, .bitrateIndex = 8, .padding = 1}, 64, 22050, 209},
        FrameKindCase{"MPEG 2.5 Layer III", {.version = 0, .bitrateIndex = 1, .sampleIndex = 2}, 8, 8000, 72},
        FrameKindCase{"MPEG 1 Layer II", {.layerCode = 2, .bitrateIndex = 10, .sampleIndex = 1}, 192, 48000, 576},
        FrameKindCase{"MPEG 2 Layer II", {.version = 2, .layerCode = 2, .bitrateIndex = 14, .sampleIndex = 1}, 160,
                      24000, 960},
        FrameKindCase{"MPEG 1 Layer I", {.layerCode = 3, .bitrateIndex = 1, .sampleIndex = 1}, 32, 48000, 32},
        FrameKindCase{"MPEG 1 Layer I padded", {.layerCode = 3, .bitrateIndex = 14, .padding = 1}, 448, 44100, 488},
        FrameKindCase{"MPEG 2 Layer I", {.version = 2, .layerCode = 3, .bitrateIndex = 14, .sampleIndex = 2}, 256,
                      16000, 768}));

// --- Finding the first frame ---

TEST(MpegHeaderSearch, FindsFirstFrameBehindId3v2TagAndDescribesIt) {
  // Twenty frames of 417 bytes behind the 4096-byte tag give the 12,436-byte size and the frame
  // count 20. With no Xing header, isVbr is false and xingFrames is -1. Twenty frames last about
  // half a second, shown as 00:00.
  TempDir dir;
  const MpegHeader header = AnalyseBytes(dir, Concat({Id3v2TagOfSize(4096), test::Frames(20)}));
  EXPECT_EQ(header.headerPosition(), 4096);
  EXPECT_EQ(header.GetFrameLength(), 417);
  EXPECT_FALSE(header.isVbr());
  EXPECT_EQ(header.xingFrames(), -1);
  EXPECT_EQ(header.path(), dir / "a.mp3");

  const MpegHeaderTexts t = header.Describe();
  EXPECT_EQ(t.fileSize, "12,436 bytes");
  EXPECT_EQ(t.headerPosition, "4096 bytes");
  EXPECT_EQ(t.length, "00:00");
  EXPECT_EQ(t.mpegVersion, "MPEG 1.0 Layer 3");
  EXPECT_EQ(t.bitrate, "128 kbps");
  EXPECT_EQ(t.frames, "20");
  EXPECT_EQ(t.frequency, "44100 Hz");
  EXPECT_EQ(t.mode, "Stereo");
  EXPECT_EQ(t.crc, "No");
  EXPECT_EQ(t.copyright, "No");
  EXPECT_EQ(t.original, "No");
  EXPECT_EQ(t.emphasis, "None");
}

// The 300-byte tag plus 7 zero bytes put the first frame at 307. Analysing an already open File
// must give the same position, path and size text as analysing the path.
TEST(MpegHeaderSearch, OpenFileGivesTheSameResultAsThePath) {
  TempDir dir;
  test::WriteFile(dir / "a.mp3", Concat({Id3v2TagOfSize(300), Zeros(7), test::Frames(3)}));
  const File file(dir / "a.mp3", File::Mode::read);
  MpegHeader header;
  header.Analyse(file);
  EXPECT_EQ(header.headerPosition(), 307);
  EXPECT_EQ(header.path(), dir / "a.mp3");
  EXPECT_EQ(header.Describe().fileSize, AnalyseFile(dir / "a.mp3").Describe().fileSize);
}

// position is the expected headerPosition, or -1 where no pair is found.
struct SearchCase {
  const char* what;
  Bytes bytes;
  std::int64_t position;
};

class FirstFrameSearch : public testing::TestWithParam<SearchCase> {};

TEST_P(FirstFrameSearch, FindsTheFirstPairOfHeaders) {
  TempDir dir;
  EXPECT_EQ(AnalyseBytes(dir, GetParam().bytes).headerPosition(), GetParam().position) << GetParam().what;
}

// Bitrate index 1 is 32 kbit/s, and 144 × 32000 / 44100 truncated gives the 104 bytes.
const FrameKind k32kbps{.bitrateIndex = 1};  // 104-byte frames

// Overwrites bytes from `at` on with part, growing them when needed.
void PutAt(Bytes& bytes, std::size_t at, const Bytes& part) {
  if (bytes.size() < at + part.size()) bytes.resize(at + part.size(), 0);
  std::copy(part.begin(), part.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

Bytes Put(Bytes bytes, std::size_t at, const Bytes& part) {
  PutAt(bytes, at, part);
  return bytes;
}

// Two cases pin where the search gives up. A header at 0 in a 417-byte file has its frame end
// exactly at the file end, so the result is -1 and the pair at 10 is never reached. With 421
// bytes, the next header fits, the zeros at 417 fail the check, and the search goes on to find 10.
// A successor cut short (417 + 4 > 419) is only skipped.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstFrameSearch,
    testing::Values(
        SearchCase{"frames from the first byte", test::Frames(3), 0},
        SearchCase{"lone header at 10 not followed one frame later",
                   Put(Put(Zeros(600), 10, test::FrameHeader()), 600, test::Frames(3)), 600},
        SearchCase{"first valid header's frame ends at the file end: the later pair is not reached",
                   Put(Put(Zeros(417), 0, test::FrameHeader()), 10, test::Frames(3, k32kbps)), -1},
        SearchCase{"the same header with room behind its frame is skipped and the pair found",
                   Put(Put(Zeros(421), 0, test::FrameHeader()), 10, test::Frames(3, k32kbps)), 10},
        SearchCase{"second header cut by the file end",
                   Concat({test::FrameHeader(), Zeros(413), Bytes{0xFF, 0xFB}}), -1},
        SearchCase{"no sync byte at all", Bytes(100000, 0x41), -1},
        SearchCase{"ID3v2 tag claiming a size past the end of the file",
                   Concat({Bytes{'I', 'D', '3', 3, 0, 0, 0x7F, 0x7F, 0x7F, 0x7F}, test::Frames(5)}), -1},
        SearchCase{"a tag hides frames inside it; the first pair behind it counts",
                   Concat({Put(Id3v2TagOfSize(2000), 100, test::Frames(2, k32kbps)), Zeros(3), test::Frames(3)}),
                   2003}));

// The search reads the file in blocks (4 KiB first, then 64 KiB). Headers, pair checks
// and Xing headers that straddle a block end must give the same result as a byte-by-byte search.
class BlockBoundaries : public testing::TestWithParam<std::size_t> {};

// The headers at `at` and the Xing header inside the first frame must be read across block ends.
// At 4096 - 3 and 4096 - 1, the first header itself straddles the end of the first block.
TEST_P(BlockBoundaries, PairAcrossTheBlockEndIsFound) {
  const std::size_t at = GetParam();
  TempDir dir;
  for (const bool decoy : {false, true}) {
    // A lone header in front, whose failing pair check moves the window elsewhere.
    Bytes bytes = decoy ? Put(Zeros(at), at - 300, test::FrameHeader()) : Zeros(at);
    bytes = Concat({bytes, test::XingFrames(4, 77)});
    const MpegHeader header = AnalyseBytes(dir, bytes);
    // Both runs must give `at`, VBR and the count 77. So the decoy's failed pair check must
    // neither skip past the real pair nor misread it.
    EXPECT_EQ(header.headerPosition(), static_cast<std::int64_t>(at)) << "decoy " << decoy;
    EXPECT_TRUE(header.isVbr()) << "decoy " << decoy;
    EXPECT_EQ(header.xingFrames(), 77) << "decoy " << decoy;
  }
}

INSTANTIATE_TEST_SUITE_P(Positions, BlockBoundaries,
                         testing::Values(4096 - 500, 4096 - 40, 4096 - 3, 4096 - 1, 4096, 4096 + 64 * 1024 - 420,
                                         4096 + 64 * 1024 - 2, 4096 + 64 * 1024 + 1, 300000));

// The reference: the byte-by-byte search, on the bytes in memory.
std::int64_t ByteByByteSearch(const Bytes& bytes, std::int64_t start) {
  const auto size = static_cast<std::int64_t>(bytes.size());
  MpegHeader decoder;
  for (std::int64_t p = start; p < size; ++p) {
    if (p + 4 > size || !decoder.ParseHeader(&bytes[static_cast<std::size_t>(p)])) continue;
    const std::int64_t n = p + decoder.GetFrameLength();
    if (n >= size) return -1;
    if (n + 4 > size || !decoder.ParseHeader(&bytes[static_cast<std::size_t>(n)])) continue;
    return p;
  }
  return -1;
}

TEST(MpegHeaderSearch, MatchesByteByByteSearchOnRandomFiles) {
  TempDir dir;
  // The fixed seed gives every run the same 80 files, so a failing round can be repeated.
  std::mt19937 random(20240611);
  const std::vector<FrameKind> kinds = {{}, k32kbps, {.version = 2, .bitrateIndex = 8}, {.layerCode = 3},
                                        {.version = 0, .layerCode = 2, .bitrateIndex = 14, .sampleIndex = 2}};
  for (int round = 0; round < 80; ++round) {
    // Noise without sync bytes, then stray 0xFF bytes, many lone headers of every kind and,
    // in half of the files, one pair anywhere (also across block ends).
    Bytes bytes(std::uniform_int_distribution<std::size_t>(1, 200000)(random));
    // Capping each noise byte at 0xFE keeps sync bytes out, except for those placed below.
    for (auto& b : bytes) b = static_cast<std::uint8_t>(std::min(random() % 256, 0xFEul));
    // This places about one stray 0xFF per 64 bytes, at positions that may repeat.
    for (std::size_t i = 0; i < bytes.size() / 64; ++i) bytes[random() % bytes.size()] = 0xFF;
    const int lone = std::uniform_int_distribution<int>(0, 2000)(random);
    const auto anyKind = [&] { return kinds[random() % kinds.size()]; };
    // Headers may overlap one another and the pair. One placed near the end grows the file by up
    // to three bytes, so the search sees them as written.
    for (int i = 0; i < lone; ++i) PutAt(bytes, random() % bytes.size(), test::FrameHeader(anyKind()));
    if (round % 2 == 0) PutAt(bytes, random() % bytes.size(), test::Frames(2, anyKind()));
    const MpegHeader header = AnalyseBytes(dir, bytes);
    // ASSERT stops at the first differing round. Where a pair exists, header() must also equal the
    // four bytes at that position.
    ASSERT_EQ(header.headerPosition(), ByteByByteSearch(bytes, 0)) << "round " << round;
    if (header.headerPosition() >= 0) {
      const auto at = static_cast<std::size_t>(header.headerPosition());
      const std::uint32_t first =
          (std::uint32_t{bytes[at]} << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3];
      EXPECT_EQ(header.header(), first) << "round " << round;
    }
  }
}

// --- Files the search must refuse ---

TEST(MpegHeaderSearch, TextFileNamedMp3GetsNoFrameTextsWithItsRealSize) {
  // 'a' is never 0xFF, so no header can be found in the 1,234,567 bytes, yet the size text still
  // counts them all.
  TempDir dir;
  const std::string text(1234567, 'a');
  test::WriteFile(dir / "notes.mp3", text);
  const MpegHeader header = AnalyseFile(dir / "notes.mp3");
  EXPECT_EQ(header.headerPosition(), -1);
  const MpegHeaderTexts t = header.Describe();
  EXPECT_EQ(t.fileSize, "1,234,567 bytes");
  ExpectNoFrameTexts(t);
}

class ExtensionGuard : public testing::TestWithParam<std::pair<const char*, bool>> {};

// Only an ending of .mp3, in any letter case, gets the frames analysed; "mp3" without a dot and
// "a.mp3x" are not. The size text stays 1,251 bytes, three 417-byte frames, either way.
TEST_P(ExtensionGuard, OnlyMp3NamesInAnyLetterCaseAreAnalysed) {
  const auto [name, analysed] = GetParam();
  TempDir dir;
  const MpegHeader header = AnalyseBytes(dir, test::Frames(3), name);
  EXPECT_EQ(header.headerPosition(), analysed ? 0 : -1) << name;
  // The size stays the file's real size either way.
  EXPECT_EQ(header.Describe().fileSize, "1,251 bytes") << name;
}

INSTANTIATE_TEST_SUITE_P(Names, ExtensionGuard,
                         testing::Values(std::pair{"a.mp3", true}, std::pair{"a.MP3", true}, std::pair{"a.mP3", true},
                                         std::pair{"a.Mp3", true}, std::pair{"a.mp3x", false},
                                         std::pair{"a.mp4", false}, std::pair{"mp3", false}));

// A folder, a FIFO and a missing path all give no frame. The test only finishes if analysing the
// FIFO does not block on opening it. Only the missing file's size is checked, as 0 bytes.
TEST(MpegHeaderSearch, UnreadablePathsGiveNoFrame) {
  TempDir dir;
  test::MakeFolder(dir / "folder.mp3");
  ASSERT_EQ(::mkfifo((dir / "pipe.mp3").c_str(), 0600), 0);  // opening it would block
  for (const char* name : {"missing.mp3", "folder.mp3", "pipe.mp3"}) {
    const MpegHeader header = AnalyseFile(dir / name);
    EXPECT_EQ(header.headerPosition(), -1) << name;
    ExpectNoFrameTexts(header.Describe());
  }
  EXPECT_EQ(AnalyseFile(dir / "missing.mp3").Describe().fileSize, "0 bytes");
}

// --- Xing headers ---

TEST(MpegHeaderXing, AverageBitrateFromFrameCount) {
  TempDir dir;
  // 418000 bytes over the 1000 frames that the Xing header counts average 418 bytes per frame. 418
  // × 8 × 44100 / 1152 is about 128012 bit/s, shown as 128 kbps. 1000 × 1152 samples at 44100 Hz
  // last 26.1 seconds, shown as 00:26.
  Bytes bytes = test::XingFrames(1003, 1000);
  bytes.resize(418000);  // 418 bytes per frame on average
  const MpegHeader header = AnalyseBytes(dir, bytes);
  EXPECT_TRUE(header.isVbr());
  EXPECT_EQ(header.xingFrames(), 1000);
  EXPECT_EQ(header.GetBitrate(), 128);
  const MpegHeaderTexts t = header.Describe();
  EXPECT_EQ(t.bitrate, "128 kbps VBR");
  EXPECT_EQ(t.frames, "1000");
  EXPECT_EQ(t.length, "00:26");
}

TEST(MpegHeaderXing, ZeroFrameCountGivesZeroBitrateAndLength) {
  TempDir dir;
  // With a stored count of 0 there is no average to form, so the bitrate, length and frame texts
  // show zero while the VBR mark stays.
  const MpegHeaderTexts t = AnalyseBytes(dir, test::XingFrames(5, 0)).Describe();
  EXPECT_EQ(t.bitrate, "0 kbps VBR");
  EXPECT_EQ(t.length, "00:00");
  EXPECT_EQ(t.frames, "0");
}

TEST(MpegHeaderXing, CountAbove31BitsStaysPositive) {
  TempDir dir;
  // The count 0xFFFFFFF0 is taken as unsigned 32-bit and widened, so it stays 4294967280 instead
  // of turning negative.
  const MpegHeader header = AnalyseBytes(dir, test::XingFrames(3, 0xFFFFFFF0u));
  EXPECT_EQ(header.xingFrames(), 4294967280);
  EXPECT_EQ(header.Describe().frames, "4294967280");
}

TEST(MpegHeaderXing, InfoAndVbriHeadersAreNotVbr) {
  TempDir dir;
  for (const char* id : {"Info", "VBRI"}) {
    Bytes bytes = test::XingFrames(5, 1000);
    // Offset 36 is where an MPEG 1 stereo Layer III frame's 4-byte header and 32 bytes of side
    // information end, so the tag there is replaced. With Info or VBRI the file is not VBR, has no
    // Xing count, and shows the header's own 128 kbps.
    std::copy_n(id, 4, bytes.begin() + 36);
    const MpegHeader header = AnalyseBytes(dir, bytes);
    EXPECT_FALSE(header.isVbr()) << id;
    EXPECT_EQ(header.xingFrames(), -1) << id;
    EXPECT_EQ(header.Describe().bitrate, "128 kbps") << id;
  }
}

struct VbrKindCase {
  const char* what;
  FrameKind shape;
  int bytesPerFrame;  // the average that means exactly `bitrate`
  int bitrate;
};

class VbrKinds : public testing::TestWithParam<VbrKindCase> {};

// The Xing header stands behind the side information, whose size depends on version and
// mode; the average bitrate uses each kind's samples per frame.
TEST_P(VbrKinds, FindsXingAndAveragesWithTheKindsFrameSize) {
  // The average bitrate is bytes per frame × 8 × frequency / samples per frame. MPEG 1 Layer III
  // at 48000 Hz with 1152 samples turns 480 bytes into 160 kbit/s. MPEG 2 at 24000 Hz with 576
  // samples turns 192 bytes into 64 kbit/s, and MPEG 2.5 at 8000 Hz turns 576 bytes into 64
  // kbit/s. Layer I, with 384 samples, turns 192 bytes into 192 kbit/s.
  const auto& c = GetParam();
  TempDir dir;
  Bytes bytes = test::XingFrames(3, 1000, c.shape);
  bytes.resize(1000 * static_cast<std::size_t>(c.bytesPerFrame));
  const MpegHeader header = AnalyseBytes(dir, bytes);
  ASSERT_TRUE(header.isVbr()) << c.what;
  EXPECT_EQ(header.xingFrames(), 1000) << c.what;
  EXPECT_EQ(header.GetBitrate(), c.bitrate) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, VbrKinds,
    testing::Values(VbrKindCase{"MPEG 1 stereo", {.sampleIndex = 1}, 480, 160},
                    VbrKindCase{"MPEG 1 mono", {.sampleIndex = 1, .mode = 3}, 240, 80},
                    VbrKindCase{"MPEG 2 stereo", {.version = 2, .bitrateIndex = 8, .sampleIndex = 1}, 192, 64},
                    VbrKindCase{"MPEG 2.5 mono", {.version = 0, .bitrateIndex = 8, .sampleIndex = 2, .mode = 3},
                                576, 64},
                    VbrKindCase{"MPEG 1 Layer II", {.layerCode = 2, .sampleIndex = 1}, 480, 160},
                    VbrKindCase{"MPEG 1 Layer I", {.layerCode = 3, .bitrateIndex = 4, .sampleIndex = 1}, 192, 192}));

// --- Display texts ---

struct LengthCase {
  std::int64_t size;
  const char* length;
};

class PlayingTime : public testing::TestWithParam<LengthCase> {};

// Large sizes are sparse files: only the first frames hold data.
TEST_P(PlayingTime, ShownAsMinutesOrHours) {
  // At the first frame's 128 kbit/s, 3,363,450 bytes are 210.2 seconds, shown as 03:30. 59,200,000
  // bytes are exactly 3700 seconds, 01:01:40, while one byte fewer truncates to 01:01:39.
  // 3,000,000,000 bytes give 187500 seconds, with hours past 24 shown as 52.
  TempDir dir;
  test::WriteFile(dir / "a.mp3", test::Frames(3));
  std::filesystem::resize_file(dir / "a.mp3", static_cast<std::uintmax_t>(GetParam().size));
  EXPECT_EQ(AnalyseFile(dir / "a.mp3").Describe().length, GetParam().length);
}

INSTANTIATE_TEST_SUITE_P(Lengths, PlayingTime,
                         testing::Values(LengthCase{3363450, "03:30"}, LengthCase{59200000, "01:01:40"},
                                         LengthCase{59199999, "01:01:39"}, LengthCase{3000000000, "52:05:00"}));

TEST(MpegHeaderTexts, SizeAndFrameCountOfALargeFile) {
  // 3,363,450 / 417 is 8065.8, shown truncated as 8065.
  TempDir dir;
  test::WriteFile(dir / "a.mp3", test::Frames(3));
  std::filesystem::resize_file(dir / "a.mp3", 3363450);
  const MpegHeaderTexts t = AnalyseFile(dir / "a.mp3").Describe();
  EXPECT_EQ(t.fileSize, "3,363,450 bytes");
  EXPECT_EQ(t.frames, "8065");
}

TEST(MpegHeaderTexts, ThousandsSeparators) {
  TempDir dir;
  // The name still ends in .mp3, so the file is analysed, and its zero bytes hold no frame. Sizes
  // below 1000 get no separator.
  for (const auto& [size, text] : std::vector<std::pair<std::size_t, std::string>>{
           {0, "0 bytes"}, {999, "999 bytes"}, {1000, "1,000 bytes"}, {123456, "123,456 bytes"}}) {
    test::WriteFile(dir / "a.txt.mp3", Zeros(size));
    EXPECT_EQ(AnalyseFile(dir / "a.txt.mp3").Describe().fileSize, text);
  }
}

struct FlagTextsCase {
  FrameKind shape;
  const char* version;
  const char* mode;
  const char* crc;
  const char* copyright;
  const char* original;
  const char* emphasis;
};

class FlagTexts : public testing::TestWithParam<FlagTextsCase> {};

// mode 0 to 3 reads Stereo, Joint Stereo, Dual Channel and Mono. Emphasis 1 reads 50/15 ms and
// emphasis 3 reads CCIT J.17. Version 0 is shown as MPEG 2.5, and layerCode 3 as Layer 1.
TEST_P(FlagTexts, HeaderFieldsAsTexts) {
  const auto& c = GetParam();
  TempDir dir;
  const MpegHeaderTexts t = AnalyseBytes(dir, test::Frames(3, c.shape)).Describe();
  EXPECT_EQ(t.mpegVersion, c.version);
  EXPECT_EQ(t.mode, c.mode);
  EXPECT_EQ(t.crc, c.crc);
  EXPECT_EQ(t.copyright, c.copyright);
  EXPECT_EQ(t.original, c.original);
  EXPECT_EQ(t.emphasis, c.emphasis);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, FlagTexts,
    testing::Values(
        FlagTextsCase{{.mode = 1, .crc = true}, "MPEG 1.0 Layer 3", "Joint Stereo", "Yes", "No", "No", "None"},
        FlagTextsCase{{.version = 2, .layerCode = 2, .bitrateIndex = 8, .mode = 2, .copyright = true, .emphasis = 1},
                      "MPEG 2.0 Layer 2", "Dual Channel", "No", "Yes", "No", "50/15 ms"},
        FlagTextsCase{{.version = 0, .layerCode = 3, .bitrateIndex = 8, .mode = 3, .original = true, .emphasis = 3},
                      "MPEG 2.5 Layer 1", "Mono", "No", "No", "Yes", "CCIT J.17"}));

}  // namespace
}  // namespace virelo
