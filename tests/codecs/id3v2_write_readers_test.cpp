// SPDX-License-Identifier: GPL-3.0-or-later
// What readers that follow the standard (eyeD3, mutagen, TagLib) find after a write of
// tags other taggers left in forms they do not read: ID3v2.4 frame sizes stored as plain
// numbers, zero-size frames, and a padding far larger than the frames.
#include <gtest/gtest.h>
#include <taglib/mpegfile.h>
#include <taglib/id3v2tag.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "codecs/id3v2.h"
#include "codecs/id3v2_frame_split.h"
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

Bytes Described(const std::string& text) { return Concat({{0}, TextBytes("eng"), {0}, TextBytes(text)}); }

// An ID3v2.4 frame whose size is written as a plain 32-bit number, as some taggers do.
Bytes PlainSizeFrame(const std::string& id, const Bytes& data) {
  Bytes frame = Id3v2RawFrame(id, data, 4);
  const auto size = static_cast<std::uint32_t>(data.size());
  for (int i = 0; i < 4; ++i) frame[4 + i] = static_cast<std::uint8_t>(size >> (24 - 8 * i));
  return frame;
}

// Title, album, comment and lyrics as a reader sees them, one per line; empty when the
// reader is not installed.
std::string ReadWith(const std::string& reader, const std::string& path) {
  if (access("/usr/bin/python3", X_OK) != 0) return {};
  const std::string script =
      reader == "eyed3"
          ? "import sys, logging, eyed3\n"
            "logging.disable(logging.CRITICAL)\n"
            "t = eyed3.load(sys.argv[1]).tag\n"
            "print(t.title); print(t.album); print(t.comments[0].text if t.comments else None)\n"
            "print(t.lyrics[0].text if t.lyrics else None)"
          : "import sys\n"
            "from mutagen.id3 import ID3\n"
            "t = ID3(sys.argv[1])\n"
            "f = lambda k: t.getall(k)[0].text if t.getall(k) else None\n"
            "print(f(\"TIT2\")[0]); print(f(\"TALB\")[0]); print(f(\"COMM\")[0]); print(f(\"USLT\"))";
  return test::ShellOutput("PYTHONIOENCODING=utf-8 /usr/bin/python3 -c '" + script + "' '" + path + "' 2>/dev/null");
}

bool HasPythonModule(const std::string& module) {
  return test::ShellOutput("/usr/bin/python3 -c 'import " + module + "' 2>&1 && echo ok") == "ok\n";
}

// The names of the frames of the file's tag, in their order.
std::vector<std::string> FrameNames(const Bytes& file) {
  const SplitTag split = SplitID3v2Tag(TagLib::ByteVector(reinterpret_cast<const char*>(file.data()),
                                                          static_cast<unsigned>(file.size())));
  std::vector<std::string> names;
  for (const StoredFrame& frame : split.frames) names.emplace_back(frame.bytes.data(), 4);
  return names;
}

TEST(ID3v2WriteForOtherReaders, PlainID3v24FrameSizesAreWrittenSynchsafeWithTheirDataAsStored) {
  const std::string album(150, 'a');
  const std::string comment(140, 'c');
  const std::string lyrics(300, 'l');
  const std::vector<Bytes> data = {Latin1Text(album), Described(comment), Described(lyrics)};
  test::TempDir dir;
  const std::string path = dir / "f.mp3";
  test::WriteFile(path, Concat({Id3v2TagOfFrames({PlainSizeFrame("TIT2", Latin1Text("Old")),
                                                  PlainSizeFrame("TALB", data[0]), PlainSizeFrame("COMM", data[1]),
                                                  PlainSizeFrame("USLT", data[2])},
                                                 4, 256),
                                kAudio}));
  {
    ID3v2TagEdit edit(path);
    EXPECT_EQ(edit.GetField(ID3v2Field::Album), album);
    edit.SetID3v2Field(ID3v2Field::Title, "X");
    edit.Update();
  }
  const Bytes after = test::ReadFile(path);
  EXPECT_TRUE(Contains(after, Id3v2RawFrame("TALB", data[0], 4)));
  EXPECT_TRUE(Contains(after, Id3v2RawFrame("COMM", data[1], 4)));
  EXPECT_TRUE(Contains(after, Id3v2RawFrame("USLT", data[2], 4)));
  const std::string expected = "X\n" + album + "\n" + comment + "\n" + lyrics + "\n";
  if (HasPythonModule("eyed3")) {
    EXPECT_EQ(ReadWith("eyed3", path), expected);
  }
  if (HasPythonModule("mutagen")) {
    EXPECT_EQ(ReadWith("mutagen", path), expected);
  }
  TagLib::MPEG::File file(path.c_str());
  ASSERT_NE(file.ID3v2Tag(), nullptr);
  EXPECT_EQ(file.ID3v2Tag()->album().to8Bit(true), album);
}

// A zero-size frame holds nothing, and TagLib stops reading a tag at one: it is dropped.
// A changed frame keeps the place of the frame it replaces; a new field's frame follows.
TEST(ID3v2WriteForOtherReaders, AZeroSizeFrameIsDroppedAndAReplacedFrameKeepsItsPlace) {
  test::TempDir dir;
  const std::string path = dir / "f.mp3";
  const Bytes zeroSize = {'T', 'C', 'O', 'P', 0, 0, 0, 0, 0, 0};
  test::WriteFile(path, Concat({Id3v2TagOfFrames({Id3v2RawFrame("TALB", Latin1Text("Album"), 3),
                                                  Id3v2RawFrame("TIT2", Latin1Text("Old"), 3), zeroSize,
                                                  Id3v2RawFrame("TPE1", Latin1Text("Artist"), 3)},
                                                 3, 64),
                                kAudio}));
  {
    ID3v2TagEdit edit(path);
    edit.SetID3v2Field(ID3v2Field::Title, "New title");
    edit.SetID3v2Field(ID3v2Field::Track, "4");
    edit.Update();
  }
  EXPECT_EQ(FrameNames(test::ReadFile(path)), (std::vector<std::string>{"TALB", "TIT2", "TPE1", "TRCK"}));
  TagLib::MPEG::File file(path.c_str());
  ASSERT_NE(file.ID3v2Tag(), nullptr);
  EXPECT_EQ(file.ID3v2Tag()->title().to8Bit(true), "New title");
  EXPECT_EQ(file.ID3v2Tag()->artist().to8Bit(true), "Artist");
  EXPECT_EQ(file.ID3v2Tag()->track(), 4u);
}

// The padding of a tag is neither read nor written: bytes placed at its far end (which no
// reader looks at) stay as they are through a write in place, also when the frames reach
// past the first piece a read takes. A write that has to rewrite the file would drop
// them, so it checks them first, and refuses.
TEST(ID3v2WriteForOtherReaders, ALargePaddingIsNeitherReadNorWrittenInPlace) {
  const int padding = 2 << 20;
  const Bytes picture = Id3v2RawFrame("APIC", Concat({{0}, TextBytes("image/png"), {0, 3, 0}, Bytes(100000, 0x5A)}), 3);
  for (const bool large : {false, true}) {
    SCOPED_TRACE(large ? "frames larger than a first read" : "small frames");
    std::vector<Bytes> frames = {Id3v2RawFrame("TIT2", Latin1Text("Old title"), 3),
                                 Id3v2RawFrame("TALB", Latin1Text("Album"), 3)};
    if (large) frames.push_back(picture);
    Bytes tag = Id3v2TagOfFrames(frames, 3, padding);
    std::fill(tag.end() - 16, tag.end(), 0xAA);
    const Bytes original = Concat({tag, kAudio});
    test::TempDir dir;
    const std::string path = dir / "f.mp3";
    test::WriteFile(path, original);
    EXPECT_EQ(ReadID3v2(path).title, "Old title");
    {
      ID3v2TagEdit edit(path);
      edit.SetID3v2Field(ID3v2Field::Title, "New");
      edit.Update();
    }
    const Bytes after = test::ReadFile(path);
    ASSERT_EQ(after.size(), original.size());
    std::size_t framesEnd = 10;
    for (const Bytes& frame : frames) framesEnd += frame.size();
    EXPECT_TRUE(std::equal(original.begin() + framesEnd, original.end(), after.begin() + framesEnd));
    EXPECT_EQ(ReadID3v2(path).title, "New");
    EXPECT_EQ(ReadID3v2(path).album, "Album");
    EXPECT_EQ(ReadID3v2(path).noPicture, large ? 0 : 1);
    if (large) {
      EXPECT_TRUE(Contains(after, picture));
    }
    if (HasPythonModule("mutagen")) {
      EXPECT_EQ(ReadWith("mutagen", path).substr(0, 10), "New\nAlbum\n");
    }

    ID3v2TagEdit edit(path);
    edit.SetID3v2Field(ID3v2Field::Lyrics, std::string(padding + 1000, 'x'));
    EXPECT_THROW(edit.Update(), ID3v2Error);
    EXPECT_EQ(test::ReadFile(path), after);
  }
}

// An ID3v2.4 footer behind padding (which the standard does not allow, but a file may
// have): the tag written in place has no footer, so the old one must not stay behind as
// bytes in its padding, where the next read would find data that belong to no frame.
TEST(ID3v2WriteForOtherReaders, AFooterBehindPaddingIsClearedByAWriteInPlace) {
  Bytes tag = Id3v2TagOfFrames({Id3v2RawFrame("TIT2", Latin1Text("Old title"), 4)}, 4, 32, 0x10);
  Bytes footer = {'3', 'D', 'I'};
  footer.insert(footer.end(), tag.begin() + 3, tag.begin() + 10);
  test::TempDir dir;
  const std::string path = dir / "f.mp3";
  test::WriteFile(path, Concat({tag, footer, kAudio}));
  for (const char* title : {"New", "Newer"}) {
    ID3v2TagEdit edit(path);
    edit.SetID3v2Field(ID3v2Field::Title, title);
    edit.Update();
  }
  const Bytes after = test::ReadFile(path);
  ASSERT_EQ(after.size(), tag.size() + footer.size() + kAudio.size());
  EXPECT_TRUE(std::all_of(after.end() - kAudio.size() - 20, after.end() - kAudio.size(), [](auto b) { return b == 0; }));
  EXPECT_EQ(ReadID3v2(path).title, "Newer");
}

}  // namespace
}  // namespace virelo
