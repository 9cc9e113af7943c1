// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "codecs/id3v2_picture.h"
#include "operations/front_cover.h"
#include "operations/picture_file.h"
#include "ops_fixture.h"
#include "support/child_process.h"
#include "support/mp3_builder.h"
#include "support/tag_builder.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::Bytes;
using test::Concat;
using test::OpsHarness;
using test::TempDir;

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Picture-like bytes of `n` bytes behind the format's signature, none of them zero.
Bytes PictureBytes(const std::string& signature, std::size_t n, std::uint8_t seed) {
  Bytes bytes = Text(signature);
  for (std::size_t i = 0; bytes.size() < n; ++i) bytes.push_back(static_cast<std::uint8_t>(1 + (i * 7 + seed) % 250));
  return bytes;
}
Bytes Jpeg(std::size_t n, std::uint8_t seed = 1) { return PictureBytes("\xFF\xD8\xFF\xE0", n, seed); }
Bytes Png(std::size_t n, std::uint8_t seed = 2) { return PictureBytes(std::string("\x89PNG\r\n\x1A\n", 8), n, seed); }

// An "APIC" frame: ISO-8859-1 description, the MIME type, the picture type, the bytes.
Bytes ApicFrame(const std::string& mime, int type, const std::string& description, const Bytes& picture,
                int version = 3) {
  Bytes content{0};
  content.insert(content.end(), mime.begin(), mime.end());
  content.push_back(0);
  content.push_back(static_cast<std::uint8_t>(type));
  content.insert(content.end(), description.begin(), description.end());
  content.push_back(0);
  content.insert(content.end(), picture.begin(), picture.end());
  return test::Id3v2RawFrame("APIC", content, version);
}

Bytes TextFrame(const std::string& id, const std::string& text, int version = 3) {
  return test::Id3v2RawFrame(id, test::Latin1Text(text), version);
}

Bytes Tail(const Bytes& bytes, std::size_t n) { return Bytes(bytes.end() - static_cast<std::ptrdiff_t>(n), bytes.end()); }

// Every picture of a file as mutagen reads it, one line each in the tag's order:
// "type mime 'description' size crc32-of-the-bytes".
std::string MutagenPictures(const std::string& path) {
  return test::ShellOutput(
      "PYTHONIOENCODING=utf-8 /usr/bin/python3 -c 'import sys, zlib\n"
      "from mutagen.id3 import ID3\n"
      "for f in ID3(sys.argv[1]).getall(\"APIC\"):\n"
      "  print(int(f.type), f.mime, repr(f.desc), len(f.data), zlib.crc32(f.data))' '" +
      path + "' 2>&1");
}

std::uint32_t Crc32(const Bytes& data) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::uint8_t byte : data) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

std::string PictureLine(int type, const std::string& mime, const std::string& description, const Bytes& data) {
  return std::to_string(type) + " " + mime + " '" + description + "' " + std::to_string(data.size()) + " " +
         std::to_string(Crc32(data)) + "\n";
}

bool MutagenMissing() { return access("/usr/bin/python3", X_OK) != 0 || MutagenPictures("/nonexistent").find("No such file") == std::string::npos; }

struct CoverFixture {
  TempDir dir;
  std::string picture(const Bytes& bytes, const std::string& name = "cover.jpg") {
    test::WriteFile(dir / name, bytes);
    return dir / name;
  }
};

// Setting the cover of a file whose tag has room writes in place; of one without room, through
// a copy. Either way every other frame stays byte for byte, in its order, the audio and the
// ID3v1 tag behind it too, and mutagen reads the picture with its exact bytes; the back
// cover (empty description, as the new cover would have) stays, and the new cover gets a
// description of its own.
TEST(FrontCover, SetKeepsEveryOtherFrameWithAndWithoutRoom) {
  if (MutagenMissing()) GTEST_SKIP() << "mutagen is missing";
  const Bytes cover = Jpeg(3000);
  const Bytes back = Png(500);
  struct Case {
    int version;
    int padding;
    bool inPlace;
  };
  for (const Case c : {Case{3, 8192, true}, Case{4, 8192, true}, Case{3, 0, false}, Case{4, 100, false}}) {
    SCOPED_TRACE("v2." + std::to_string(c.version) + " padding " + std::to_string(c.padding));
    CoverFixture f;
    const std::vector<Bytes> frames = {TextFrame("TIT2", "Song", c.version),
                                       ApicFrame("image/png", 4, "", back, c.version),
                                       TextFrame("TPE1", "Band", c.version),
                                       test::Id3v2RawFrame("PRIV", Text("owner\0data"), c.version)};
    const Bytes audio = Concat({test::Frames(5), test::Id3v1TagWithTitle("v1")});
    const std::string mp3 = f.dir / "a.mp3";
    test::WriteFile(mp3, Concat({test::Id3v2TagOfFrames(frames, c.version, c.padding), audio}));
    const std::size_t sizeBefore = test::ReadFile(mp3).size();
    OpsHarness h({mp3});
    h.ctx.currentTab = Tab::id3v2;
    h.SelectAll();

    const BatchOutcome outcome = SetFrontCover(h.ctx, f.picture(cover));

    EXPECT_EQ(outcome.succeeded, 1);
    EXPECT_EQ(h.reporter.statusLine, "Status: Set Front Cover 1 of 1 Files");
    const Bytes after = test::ReadFile(mp3);
    EXPECT_EQ(after.size() == sizeBefore, c.inPlace);
    EXPECT_EQ(after[3], c.version);
    Bytes kept;
    for (const Bytes& frame : frames) kept.insert(kept.end(), frame.begin(), frame.end());
    EXPECT_TRUE(test::Contains(after, kept)) << "the old frames, in their order";
    EXPECT_EQ(Tail(after, audio.size()), audio);
    EXPECT_EQ(MutagenPictures(mp3),
              PictureLine(4, "image/png", "", back) + PictureLine(3, "image/jpeg", "Front Cover", cover));
    const std::optional<ID3v2Picture> read = ReadID3v2Cover(mp3);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->bytes, std::string(cover.begin(), cover.end()));
    EXPECT_EQ(h.ws.id3v2Rows[0]->noPicture, 0);
  }
}

// A front cover is replaced where it stood (every front cover goes); the back cover and the
// other frames stay. A file without an ID3v2 tag gets an ID3v2.3 tag, its audio untouched.
TEST(FrontCover, ReplaceKeepsTheBackCoverAndAFileWithoutTagGetsOne) {
  if (MutagenMissing()) GTEST_SKIP() << "mutagen is missing";
  CoverFixture f;
  const Bytes back = Jpeg(400, 9);
  const Bytes audio = test::Frames(4);
  test::WriteFile(f.dir / "a.mp3",
                  Concat({test::Id3v2TagOfFrames({ApicFrame("image/jpeg", 3, "mine", Jpeg(900, 5)),
                                                  ApicFrame("image/jpeg", 4, "", back),
                                                  ApicFrame("image/jpeg", 3, "second", Jpeg(300, 6)),
                                                  TextFrame("TIT2", "Song")},
                                                 3, 0),
                          audio}));
  test::WriteFile(f.dir / "b.mp3", audio);
  const Bytes cover = Png(2000);
  OpsHarness h({f.dir / "a.mp3", f.dir / "b.mp3"});
  h.ctx.currentTab = Tab::id3v2;
  h.SelectAll();

  SetFrontCover(h.ctx, f.picture(cover, "new.png"));

  EXPECT_EQ(MutagenPictures(f.dir / "a.mp3"),
            PictureLine(3, "image/png", "mine", cover) + PictureLine(4, "image/jpeg", "", back));
  EXPECT_TRUE(test::Contains(test::ReadFile(f.dir / "a.mp3"), TextFrame("TIT2", "Song")));
  const Bytes b = test::ReadFile(f.dir / "b.mp3");
  EXPECT_EQ(Bytes(b.begin(), b.begin() + 4), Text("ID3\x03"));
  EXPECT_EQ(Tail(b, audio.size()), audio);
  EXPECT_EQ(MutagenPictures(f.dir / "b.mp3"), PictureLine(3, "image/png", "", cover));
  EXPECT_EQ(h.reporter.statusLine, "Status: Set Front Cover 2 of 2 Files");
}

// A picture file that is no JPEG or PNG, or is too large, is refused with its reason before
// any file is visited: every file keeps its bytes.
TEST(FrontCover, SetRefusesOtherPicturesAndTooLargeOnesTouchingNoFile) {
  CoverFixture f;
  Bytes tooLarge = Jpeg(16);
  tooLarge.resize(static_cast<std::size_t>(kMaxPictureBytes) + 1, 0x55);
  struct Case {
    const char* name;
    Bytes picture;
    std::string message;
  };
  const Case cases[] = {
      {"gif", Text("GIF89a\x01\x00\x01\x00"), std::string(kNotJpegOrPngMessage)},
      {"png signature cut short", Text("\x89PNG\r\n"), std::string(kNotJpegOrPngMessage)},
      {"empty", {}, std::string(kNotJpegOrPngMessage)},
      {"one byte over the limit", tooLarge, std::string(kPictureTooLargeMessage)},
  };
  const Bytes original = Concat({test::Id3v2Tag({{"TIT2", "Song"}}, 3, 4096), test::Frames(3)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::WriteFile(f.dir / "a.mp3", original);
    OpsHarness h({f.dir / "a.mp3"});
    h.ctx.currentTab = Tab::id3v2;
    h.SelectAll();

    const BatchOutcome outcome = SetFrontCover(h.ctx, f.picture(c.picture, "picture"));

    EXPECT_TRUE(outcome.refused);
    ASSERT_EQ(h.reporter.messages.size(), 1u);
    EXPECT_EQ(h.reporter.messages[0].rfind(c.message + ".", 0), 0u) << h.reporter.messages[0];
    EXPECT_EQ(h.reporter.steps, 0);
    EXPECT_EQ(test::ReadFile(f.dir / "a.mp3"), original);
  }
}

// Remove takes off the front covers only; a file without one says so in its Status, is not
// counted as done and keeps its bytes.
TEST(FrontCover, RemoveTakesOffFrontCoversOnly) {
  if (MutagenMissing()) GTEST_SKIP() << "mutagen is missing";
  CoverFixture f;
  const Bytes back = Png(600);
  const Bytes title = TextFrame("TIT2", "Song");
  test::WriteFile(f.dir / "a.mp3", Concat({test::Id3v2TagOfFrames({ApicFrame("image/jpeg", 3, "", Jpeg(700)), title,
                                                                   ApicFrame("image/png", 4, "b", back)},
                                                                  4, 512),
                                           test::Frames(3)}));
  const Bytes noFront = Concat({test::Id3v2TagOfFrames({ApicFrame("image/png", 4, "", back)}, 3, 0), test::Frames(3)});
  test::WriteFile(f.dir / "b.mp3", noFront);
  OpsHarness h({f.dir / "a.mp3", f.dir / "b.mp3"});
  h.ctx.currentTab = Tab::id3v2;
  h.SelectAll();

  const BatchOutcome outcome = RemoveFrontCovers(h.ctx);

  EXPECT_EQ(outcome.succeeded, 1);
  EXPECT_EQ(MutagenPictures(f.dir / "a.mp3"), PictureLine(4, "image/png", "b", back));
  EXPECT_TRUE(test::Contains(test::ReadFile(f.dir / "a.mp3"), title));
  EXPECT_EQ(test::ReadFile(f.dir / "b.mp3"), noFront);
  EXPECT_EQ(h.StatusOf(f.dir / "a.mp3"), "OK");
  EXPECT_EQ(h.StatusOf(f.dir / "b.mp3"), "ERROR: " + std::string(kNoFrontCoverStatus));
  EXPECT_EQ(h.reporter.statusLine, "Status: Removed Front Cover 1 of 2 Files");
}

// Extract writes each file's cover under the file's name with the ending of its format,
// its bytes as stored; an existing file of that name is never replaced, and no MP3 changes.
TEST(FrontCover, ExtractWritesNewFilesOnlyAndTouchesNoMp3) {
  CoverFixture f;
  const Bytes jpeg = Jpeg(1200);
  const Bytes png = Png(800);
  const std::vector<std::pair<std::string, Bytes>> files = {
      {"a.mp3", Concat({test::Id3v2TagOfFrames({ApicFrame("image/jpeg", 3, "", jpeg)}, 3, 0), test::Frames(2)})},
      // The MIME type is wrong; the bytes say PNG.
      {"b.MP3", Concat({test::Id3v2TagOfFrames({ApicFrame("image/jpeg", 0, "", png)}, 4, 0), test::Frames(2)})},
      {"c.mp3", Concat({test::Id3v2TagOfFrames({ApicFrame("image/png", 3, "", png)}, 3, 0), test::Frames(2)})},
      {"d.mp3", Concat({test::Id3v2Tag({{"TIT2", "No picture"}}), test::Frames(2)})},
  };
  std::vector<std::string> paths;
  for (const auto& [name, bytes] : files) {
    test::WriteFile(f.dir / name, bytes);
    paths.push_back(f.dir / name);
  }
  test::MakeFolder(f.dir / "out");
  test::WriteFile(f.dir / "out/c.png", Text("mine"));
  OpsHarness h(paths);
  h.ctx.currentTab = Tab::id3v2;
  h.SelectAll();

  const BatchOutcome outcome = ExtractFrontCovers(h.ctx, f.dir / "out");

  EXPECT_EQ(outcome.succeeded, 2);
  EXPECT_EQ(test::ReadFile(f.dir / "out/a.jpg"), jpeg);
  EXPECT_EQ(test::ReadFile(f.dir / "out/b.png"), png);
  EXPECT_EQ(test::ReadFile(f.dir / "out/c.png"), Text("mine"));
  EXPECT_EQ(h.StatusOf(paths[2]), "ERROR: c.png exists already; it was not replaced");
  EXPECT_EQ(h.StatusOf(paths[3]), "ERROR: " + std::string(kNoPictureStatus));
  for (const auto& [name, bytes] : files) EXPECT_EQ(test::ReadFile(f.dir / name), bytes) << name;
  EXPECT_EQ(h.reporter.statusLine, "Status: Extracted Front Cover 2 of 4 Files");
}

}  // namespace
}  // namespace virelo
