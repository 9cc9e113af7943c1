// SPDX-License-Identifier: GPL-3.0-or-later
// Writing one field of an ID3v2 tag keeps every other frame exactly as it was stored, in
// every layout other taggers write; tags that cannot be taken apart with certainty are
// read as far as they go and never written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "codecs/id3v2.h"
#include "platform/file_error.h"
#include "support/child_process.h"
#include "support/mp3_builder.h"
#include "support/tag_builder.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::Bytes;
using test::Contains;
using test::Concat;
using test::Id3v2RawFrame;
using test::Id3v2TagOfFrames;
using test::Latin1Text;
using test::TextBytes;

const Bytes kAudio = test::Frames(3);


// A zlib stream holding `data` in one stored (uncompressed) deflate block.
Bytes ZlibStored(const Bytes& data) {
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : data) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  const std::uint32_t adler = (b << 16) | a;
  const auto length = static_cast<std::uint16_t>(data.size());
  Bytes out = {0x78, 0x01, 0x01, static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
               static_cast<std::uint8_t>(~length), static_cast<std::uint8_t>(~length >> 8)};
  out.insert(out.end(), data.begin(), data.end());
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(adler >> shift));
  return out;
}

Bytes BigEndian32(std::uint32_t value) {
  return {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
          static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}

// An ID3v2.4 footer for a tag whose header is `tag`'s first ten bytes.
Bytes FooterOf(const Bytes& tag) {
  Bytes footer = {'3', 'D', 'I'};
  footer.insert(footer.end(), tag.begin() + 3, tag.begin() + 10);
  return footer;
}

// Undoes nothing, inserts a zero after every 0xFF that is followed by a byte of 0xE0 or
// more or by a zero (the unsynchronisation scheme); a trailing 0xFF gets a zero too.
Bytes Unsynchronise(const Bytes& data) {
  Bytes out;
  for (std::size_t i = 0; i < data.size(); ++i) {
    out.push_back(data[i]);
    if (data[i] == 0xFF && (i + 1 == data.size() || data[i + 1] >= 0xE0 || data[i + 1] == 0)) out.push_back(0);
  }
  return out;
}

// One stored layout: the file's tag, the frames a title write must keep as they are (as
// they appear in a tag without tag-level unsynchronisation), and a field read before
// the write that shows the frames were understood.
struct Layout {
  const char* name;
  Bytes tag;
  std::vector<Bytes> kept;
  ID3v2Field field;
  std::string expected;
};

std::vector<Layout> Layouts() {
  const Bytes album3 = Id3v2RawFrame("TALB", Latin1Text("Album"), 3);
  const Bytes title3 = Id3v2RawFrame("TIT2", Latin1Text("Old"), 3);
  const Bytes album4 = Id3v2RawFrame("TALB", Latin1Text("Album"), 4);
  const Bytes title4 = Id3v2RawFrame("TIT2", Latin1Text("Old"), 4);
  const Bytes zeroSize = {'T', 'X', 'X', 'X', 0, 0, 0, 0, 0, 0};
  const Bytes shortLast = Id3v2RawFrame("TRCK", Latin1Text("7"), 4);
  const Bytes wfed = Id3v2RawFrame("WFED", TextBytes("http://example.org/feed.xml"), 3);
  const Bytes compressed =
      Id3v2RawFrame("TPE1", Concat({BigEndian32(7), ZlibStored(Latin1Text("Artist"))}), 3, 0x0080);
  const Bytes readOnly = Id3v2RawFrame("TCOP", Latin1Text("(c) someone"), 3, 0x2000);
  const Bytes fileAlter = Id3v2RawFrame("TLEN", Latin1Text("1234"), 3, 0x4000);
  const Bytes dataLength = Id3v2RawFrame("TPE1", Concat({{0, 0, 0, 7}, Latin1Text("Artist")}), 4, 0x0001);
  const Bytes binary = Id3v2RawFrame("PRIV", Concat({TextBytes("owner"), {0, 0xFF, 0xE0, 0xFF, 0x00, 1}}), 3);
  const Bytes unknown = Id3v2RawFrame("XYZW", {1, 2, 3, 0, 4}, 3);
  const Bytes unsyncFrame4 = Id3v2RawFrame("PRIV", Unsynchronise(Concat({TextBytes("o"), {0, 0xFF, 0xFB, 0x90}})), 4, 0x0002);
  // An ID3v2.4 frame whose size some taggers wrote as a plain number (200 = 0xC8).
  Bytes plainSize4 = Id3v2RawFrame("PRIV", Concat({TextBytes("p"), {0}, Bytes(198, 0x55)}), 4);
  plainSize4[4] = 0;
  plainSize4[5] = 0;
  plainSize4[6] = 0;
  plainSize4[7] = 0xC8;
  // The same frame as it is written back: its size synchsafe (200 = 1 * 128 + 72).
  Bytes plainSize4Synchsafe = plainSize4;
  plainSize4Synchsafe[6] = 1;
  plainSize4Synchsafe[7] = 72;

  Bytes footerTag = Id3v2TagOfFrames({title4, album4, shortLast}, 4, 0, 0x10);
  footerTag = Concat({footerTag, FooterOf(footerTag)});
  const Bytes unsyncBody = Unsynchronise(Concat({title3, album3, binary}));
  Bytes unsyncTag = Concat({Id3v2TagOfFrames({}, 3, 0, 0x80), unsyncBody, Bytes(16, 0)});
  const auto body = static_cast<std::uint32_t>(unsyncTag.size() - 10);
  unsyncTag[6] = (body >> 21) & 0x7F;
  unsyncTag[7] = (body >> 14) & 0x7F;
  unsyncTag[8] = (body >> 7) & 0x7F;
  unsyncTag[9] = body & 0x7F;

  return {
      {"v2.3 extended header", Id3v2TagOfFrames({{0, 0, 0, 6, 0, 0, 0, 0, 0, 32}, title3, album3}, 3, 32, 0x40),
       {album3}, ID3v2Field::Album, "Album"},
      {"v2.3 extended header with CRC",
       Id3v2TagOfFrames({{0, 0, 0, 10, 0x80, 0, 0, 0, 0, 0, 0x12, 0x34, 0x56, 0x78}, title3, album3}, 3, 0, 0x40),
       {album3}, ID3v2Field::Album, "Album"},
      {"v2.4 extended header", Id3v2TagOfFrames({{0, 0, 0, 6, 1, 0}, title4, album4}, 4, 16, 0x40), {album4},
       ID3v2Field::Album, "Album"},
      {"v2.3 zero-size frame", Id3v2TagOfFrames({title3, zeroSize, album3}, 3, 8), {album3}, ID3v2Field::Album,
       "Album"},
      {"v2.4 footer and a short last frame", footerTag, {album4, shortLast}, ID3v2Field::Track, "7"},
      {"URL frame WFED", Id3v2TagOfFrames({title3, wfed}, 3, 8), {wfed}, ID3v2Field::Title, "Old"},
      {"v2.3 flags: compressed, read-only, file alter",
       Id3v2TagOfFrames({title3, compressed, readOnly, fileAlter}, 3, 8), {compressed, readOnly, fileAlter},
       ID3v2Field::Artist, "Artist"},
      {"v2.4 data length indicator", Id3v2TagOfFrames({title4, dataLength}, 4, 8), {dataLength}, ID3v2Field::Artist,
       "Artist"},
      {"v2.3 tag-level unsynchronisation", unsyncTag, {album3, binary}, ID3v2Field::Album, "Album"},
      {"v2.4 unsynchronised frame and plain size", Id3v2TagOfFrames({title4, unsyncFrame4, plainSize4, album4}, 4, 4),
       {unsyncFrame4, plainSize4Synchsafe, album4}, ID3v2Field::Album, "Album"},
      {"unknown and private frames", Id3v2TagOfFrames({unknown, title3, binary}, 3, 0), {unknown, binary},
       ID3v2Field::Title, "Old"},
  };
}

TEST(ID3v2FrameKeeping, AWriteKeepsEveryOtherFrameAsStored) {
  test::TempDir dir;
  for (const Layout& layout : Layouts()) {
    SCOPED_TRACE(layout.name);
    const std::string path = dir / "f.mp3";
    test::WriteFile(path, Concat({layout.tag, kAudio}));
    {
      ID3v2TagEdit edit(path);
      EXPECT_EQ(edit.GetField(layout.field), layout.expected);
      edit.SetID3v2Field(ID3v2Field::Title, "A new title that no longer fits in the space of the old tag");
      edit.Update();
    }
    const Bytes after = test::ReadFile(path);
    for (const Bytes& frame : layout.kept) EXPECT_TRUE(Contains(after, frame)) << "a kept frame changed";
    EXPECT_TRUE(std::equal(kAudio.rbegin(), kAudio.rend(), after.rbegin())) << "the audio changed";
    ID3v2TagEdit again(path);
    EXPECT_EQ(again.GetField(ID3v2Field::Title), "A new title that no longer fits in the space of the old tag");
    if (layout.field != ID3v2Field::Title) {
      EXPECT_EQ(again.GetField(layout.field), layout.expected);
    }
  }
}

TEST(ID3v2FrameKeeping, AnID3v22TagIsConvertedAndKeepsItsFields) {
  test::TempDir dir;
  const std::string path = dir / "f.mp3";
  const Bytes tag = Id3v2TagOfFrames({Id3v2RawFrame("TT2", Latin1Text("Old"), 2),
                                      Id3v2RawFrame("TAL", Latin1Text("Album"), 2),
                                      Id3v2RawFrame("COM", Concat({{0}, TextBytes("eng"), {0}, TextBytes("c")}), 2)},
                                     2, 8);
  test::WriteFile(path, Concat({tag, kAudio}));
  {
    ID3v2TagEdit edit(path);
    edit.SetID3v2Field(ID3v2Field::Title, "New");
    edit.Update();
  }
  const Bytes after = test::ReadFile(path);
  EXPECT_EQ(after[3], 3);
  ID3v2TagEdit again(path);
  EXPECT_EQ(again.GetField(ID3v2Field::Title), "New");
  EXPECT_EQ(again.GetField(ID3v2Field::Album), "Album");
  EXPECT_EQ(again.GetField(ID3v2Field::Comment), "c");
}

// Sizes that do not add up: the tag is read as far as it goes, and a write is refused
// with a reason instead of overwriting audio or dropping what could not be read.
TEST(ID3v2FrameKeeping, ATagThatDoesNotAddUpIsReadButNeverWritten) {
  const Bytes title = Id3v2RawFrame("TIT2", Latin1Text("Old"), 3);
  const Bytes tag = Id3v2TagOfFrames({title, Id3v2RawFrame("TALB", Latin1Text("Album"), 3)}, 3, 0);
  auto withBody = [](Bytes bytes, std::uint32_t body) {
    bytes[6] = (body >> 21) & 0x7F;
    bytes[7] = (body >> 14) & 0x7F;
    bytes[8] = (body >> 7) & 0x7F;
    bytes[9] = body & 0x7F;
    return bytes;
  };
  const auto body = static_cast<std::uint32_t>(tag.size() - 10);
  struct Case {
    const char* name;
    Bytes file;
  };
  Bytes frameTooLong = Concat({tag, kAudio});
  frameTooLong[10 + title.size() + 7] = 0x7F;  // the album frame's size
  const std::vector<Case> cases = {
      {"size reaches into the audio (one flipped bit)", Concat({withBody(tag, body | 0x100), kAudio})},
      {"size past the end of the file", Concat({withBody(tag, body + 100000), kAudio})},
      {"frame runs past the tag", frameTooLong},
      {"unreadable bytes after the frames", Concat({withBody(Concat({tag, TextBytes("garbage!")}), body + 8), kAudio})},
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir / "f.mp3";
    test::WriteFile(path, c.file);
    const ID3v2Values record = ReadID3v2(path);
    EXPECT_EQ(record.title, "Old");
    ID3v2TagEdit edit(path);
    edit.SetID3v2Field(ID3v2Field::Title, "New");
    try {
      edit.Update();
      ADD_FAILURE() << "the write was not refused";
    } catch (const ID3v2Error& e) {
      EXPECT_NE(std::string(e.what()).find("ID3v2 tag"), std::string::npos) << e.what();
    }
    EXPECT_EQ(test::ReadFile(path), c.file);
  }
}

// Every frame of a file, as mutagen reads it: one line per frame with its key and value.
std::string MutagenFrames(const std::string& path) {
  if (access("/usr/bin/python3", X_OK) != 0) return {};
  return test::ShellOutput(
      "PYTHONIOENCODING=utf-8 /usr/bin/python3 -c 'import sys\n"
      "from mutagen.id3 import ID3\n"
      "t = ID3(sys.argv[1])\n"
      "for k in sorted(t.keys()): print(k, repr(t[k]))' '" + path + "' 2>&1");
}

std::string WithoutLinesOf(const std::string& listing, const std::string& key) {
  std::string out;
  std::size_t at = 0;
  while (at < listing.size()) {
    std::size_t end = listing.find('\n', at);
    if (end == std::string::npos) end = listing.size();
    const std::string line = listing.substr(at, end - at);
    if (line.rfind(key, 0) != 0) out += line + "\n";
    at = end + 1;
  }
  return out;
}

// A varied tag in each version, made by the tests themselves: every text encoding,
// pictures, several comments and lyrics in other languages, a chapter, private and
// unknown frames. After the title is written, mutagen reads every other frame unchanged.
TEST(ID3v2FrameKeeping, MutagenSeesEveryOtherFrameUnchanged) {
  if (MutagenFrames("/nonexistent").find("No such file") == std::string::npos) GTEST_SKIP() << "mutagen is missing";
  auto frames = [](int v) {
    const Bytes utf16 = {1, 0xFF, 0xFE, 'Z', 0, 0x7C, 0x01, 0, 0};  // "Zż" with a BOM
    std::vector<Bytes> list = {
        Id3v2RawFrame("TIT2", Latin1Text("Old"), v),
        Id3v2RawFrame("TPE1", utf16, v),
        Id3v2RawFrame("TALB", Concat({{v == 4 ? std::uint8_t{3} : std::uint8_t{0}}, TextBytes("Albüm")}), v),
        Id3v2RawFrame("COMM", Concat({{0}, TextBytes("eng"), {0}, TextBytes("plain")}), v),
        Id3v2RawFrame("COMM", Concat({{0}, TextBytes("deu"), TextBytes("Beschreibung"), {0}, TextBytes("Text")}), v),
        Id3v2RawFrame("USLT", Concat({{0}, TextBytes("fra"), {0}, TextBytes("la la")}), v),
        Id3v2RawFrame("APIC", Concat({{0}, TextBytes("image/png"), {0, 3}, TextBytes("cover"), {0}, {0x89, 'P', 'N', 'G'}}), v),
        Id3v2RawFrame("PRIV", Concat({TextBytes("owner"), {0, 1, 2, 0xFF}}), v),
        Id3v2RawFrame("XTST", {9, 8, 7}, v),
        Id3v2RawFrame("CHAP", Concat({TextBytes("ch1"), {0}, BigEndian32(0), BigEndian32(1000), BigEndian32(0xFFFFFFFF),
                                      BigEndian32(0xFFFFFFFF), Id3v2RawFrame("TIT2", Latin1Text("Intro"), v)}), v),
    };
    return list;
  };
  test::TempDir dir;
  for (int version : {3, 4}) {
    SCOPED_TRACE(version);
    const std::string path = dir / "f.mp3";
    test::WriteFile(path, Concat({Id3v2TagOfFrames(frames(version), version, 4), kAudio}));
    const std::string before = MutagenFrames(path);
    ASSERT_NE(before.find("CHAP"), std::string::npos) << before;
    {
      ID3v2TagEdit edit(path);
      edit.SetID3v2Field(ID3v2Field::Title, "A title long enough to make the tag grow past its padding");
      edit.Update();
    }
    const Bytes after = test::ReadFile(path);
    const std::vector<Bytes> list = frames(version);
    for (std::size_t i = 1; i < list.size(); ++i) EXPECT_TRUE(Contains(after, list[i])) << "frame " << i;
    EXPECT_EQ(WithoutLinesOf(MutagenFrames(path), "TIT2"), WithoutLinesOf(before, "TIT2"));
  }
}

}  // namespace
}  // namespace virelo
