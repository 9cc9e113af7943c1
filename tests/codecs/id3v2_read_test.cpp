// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codecs/id3v2.h"
#include "platform/file.h"
#include "platform/file_error.h"
#include "support/mp3_builder.h"
#include "support/tag_builder.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::Bytes;
using test::Concat;
using test::Id3v2Frame;
using test::Id3v2RawFrame;
using test::Id3v2Tag;
using test::Id3v2TagOfFrames;
using test::TextBytes;

// An "APIC" frame: Latin-1, MIME type, front cover, no description, the picture bytes.
Bytes PictureFrame(int version, const Bytes& picture) {
  // The content is the Latin-1 encoding byte 0, the MIME type "image/png", a 0 ending it, picture
  // type 3, and a 0 ending the empty description, then the picture bytes; an empty `picture` gives
  // a frame with no image data.
  Bytes content = Concat({{0}, TextBytes("image/png"), {0, 3, 0}, picture});
  return Id3v2RawFrame("APIC", content, version);
}

// Prepends the Latin-1 encoding byte 0 to the text bytes and wraps them in a frame of the given id
// and version.
Bytes TextFrame(const std::string& id, const std::string& latin1, int version) {
  return Id3v2RawFrame(id, Concat({{0}, TextBytes(latin1)}), version);
}

// A Latin-1 "COMM" frame in English with a description.
Bytes CommentFrame(const std::string& description, const std::string& text, int version) {
  // The language and description are joined into one run, so "eng" fills the three language bytes
  // and the description follows directly up to the 0; with an empty description the frame is the
  // undescribed comment.
  return Id3v2RawFrame("COMM", Concat({{0}, TextBytes("eng" + description), {0}, TextBytes(text)}), version);
}

// Reads by path; `ReadID3v2` also takes an open `File`, which OpenFileReadsLikePath compares with
// this route.
ID3v2Values ReadFile(const std::string& path) { return ReadID3v2(path); }

// The state expected when no ID3v2 tag is read: every text field empty and the three "no" flags
// all set to 1.
void ExpectNoTag(const ID3v2Values& r) {
  for (const auto* text : {&r.title, &r.artist, &r.album, &r.year, &r.comment, &r.track, &r.genre})
    EXPECT_EQ(*text, "");
  EXPECT_EQ(r.noTag, 1);
  EXPECT_EQ(r.noLyrics, 1);
  EXPECT_EQ(r.noPicture, 1);
}

// An ID3v1 tag at the end of the file must not count as an ID3v2 tag, and a path that does not
// exist reads as empty instead of throwing, for the values and for the lyrics alike.
TEST(ID3v2Read, FileWithoutTagOrMissingFileReadsEmptyWithAllFlags) {
  test::TempDir dir;
  test::WriteFile(dir / "plain.mp3", Concat({test::Frames(3), test::Id3v1Tag({"T", "A", "B", "1999", "C"})}));
  ExpectNoTag(ReadFile(dir / "plain.mp3"));
  ExpectNoTag(ReadFile(dir / "missing.mp3"));
  EXPECT_EQ(ReadID3v2Lyrics(dir / "missing.mp3"), "");
}

// One row of FrameMapRules: id and text pairs that `Id3v2Tag` builds into a tag of `version`, and
// the value expected in `field`.
struct FieldCase {
  const char* name;
  std::vector<Id3v2Frame> frames;
  int version;
  ID3v2Field field;
  std::string expected;
};

// Picks the member of the record for a field; `Lyrics` has no case of its own and falls through to
// an empty string.
std::string FieldOf(const ID3v2Values& r, ID3v2Field field) {
  switch (field) {
    case ID3v2Field::Title: return r.title;
    case ID3v2Field::Artist: return r.artist;
    case ID3v2Field::Album: return r.album;
    case ID3v2Field::Year: return r.year;
    case ID3v2Field::Comment: return r.comment;
    case ID3v2Field::Track: return r.track;
    case ID3v2Field::Genre: return r.genre;
    case ID3v2Field::Lyrics: break;
  }
  return {};
}

// The rows show TPE1 taking precedence over TPE2, and TPE2 or TPE3 taking precedence over TCOM;
// genres, tracks and years are kept exactly as stored, never turned into names or reformatted, and
// text is not trimmed.
TEST(ID3v2Read, FrameMapRules) {
  const std::vector<FieldCase> cases = {
      {"artist falls back to TPE2", {{"TCOM", "Composer"}, {"TPE2", "Band"}}, 3, ID3v2Field::Artist, "Band"},
      {"artist falls back to TPE3", {{"TCOM", "Composer"}, {"TPE3", "Conductor"}}, 4, ID3v2Field::Artist, "Conductor"},
      {"artist falls back to TCOM", {{"TCOM", "Composer"}}, 3, ID3v2Field::Artist, "Composer"},
      {"TPE1 wins", {{"TPE2", "Band"}, {"TPE1", "Singer"}}, 3, ID3v2Field::Artist, "Singer"},
      {"genre number as stored, v2.3", {{"TCON", "(17)"}}, 3, ID3v2Field::Genre, "(17)"},
      {"genre number as stored, v2.4", {{"TCON", "(17)"}}, 4, ID3v2Field::Genre, "(17)"},
      {"genre number and name, v2.3", {{"TCON", "(17)Rock"}}, 3, ID3v2Field::Genre, "(17)Rock"},
      {"genre bare number, v2.3", {{"TCON", "17"}}, 3, ID3v2Field::Genre, "17"},
      {"genre name", {{"TCON", "Trip-Hop"}}, 4, ID3v2Field::Genre, "Trip-Hop"},
      {"track with total", {{"TRCK", "3/12"}}, 3, ID3v2Field::Track, "3/12"},
      {"year TYER in v2.3", {{"TYER", "1999"}}, 3, ID3v2Field::Year, "1999"},
      {"year stays TYER beside TDAT", {{"TYER", "1999"}, {"TDAT", "0305"}, {"TIME", "1200"}}, 3, ID3v2Field::Year,
       "1999"},
      {"year TDRC in v2.4", {{"TDRC", "2001-05-03"}}, 4, ID3v2Field::Year, "2001-05-03"},
      {"untrimmed text", {{"TALB", " Album  "}}, 3, ID3v2Field::Album, " Album  "},
      {"UTF-16 text", {{"TIT2", "Żółć 日本語 😀"}}, 3, ID3v2Field::Title, "Żółć 日本語 😀"},
      {"UTF-8 text", {{"TIT2", "Żółć 日本語 😀"}}, 4, ID3v2Field::Title, "Żółć 日本語 😀"},
      {"Latin-1 text", {{"TIT2", "Café"}}, 3, ID3v2Field::Title, "Café"},
      {"missing frame", {{"TIT2", "T"}}, 3, ID3v2Field::Album, ""},
  };
  test::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every row overwrites the same file, so no case can see frames left by an earlier one; the
    // tag has 64 bytes of padding.
    test::WriteFile(dir / "f.mp3", Concat({Id3v2Tag(c.frames, c.version, 64), test::Frames(2)}));
    const ID3v2Values record = ReadFile(dir / "f.mp3");
    // Even the "missing frame" row expects `noTag` to be 0: a tag whose frames lack the asked
    // field still counts as a tag.
    EXPECT_EQ(record.noTag, 0);
    EXPECT_EQ(FieldOf(record, c.field), c.expected);
  }
}

// The comment shown is the one Virelo writes, the undescribed one, wherever it stands;
// without one, the first comment that is no copy of the ID3v1 comment.
TEST(ID3v2Read, CommentShownIsTheUndescribedOne) {
  struct Case {
    const char* name;
    std::vector<Bytes> frames;
    std::string expected;
  };
  // "copy alone" shows the ID3v1 copy is still used when it is the only comment, and "only
  // described ones" shows the first described comment is taken when no undescribed one exists.
  const std::vector<Case> cases = {
      {"copy first", {CommentFrame("ID3v1 Comment", "copy", 3), CommentFrame("", "real", 3)}, "real"},
      {"copy alone", {CommentFrame("ID3v1 Comment", "copy", 3)}, "copy"},
      {"copy not first", {CommentFrame("", "real", 4), CommentFrame("ID3v1 Comment", "copy", 4)}, "real"},
      {"other description first", {CommentFrame("Other", "first", 4), CommentFrame("", "second", 4)}, "second"},
      {"only described ones", {CommentFrame("iTunNORM", " 0000", 3), CommentFrame("Other", "x", 3)}, " 0000"},
  };
  test::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::WriteFile(dir / "f.mp3", Concat({Id3v2TagOfFrames(c.frames, 3), test::Frames(2)}));
    EXPECT_EQ(ReadFile(dir / "f.mp3").comment, c.expected);
  }
}

TEST(ID3v2Read, LyricsAndPictureFlags) {
  struct Case {
    const char* name;
    std::vector<Bytes> frames;
    int noLyrics, noPicture;
  };
  // An empty USLT frame still clears `noLyrics`, while an APIC frame with no image bytes leaves
  // `noPicture` at 1.
  const std::vector<Case> cases = {
      {"text only", {TextFrame("TIT2", "T", 3)}, 1, 1},
      {"lyrics", {Id3v2RawFrame("USLT", Concat({{0}, TextBytes("eng"), {0}, TextBytes("la la")}), 3)}, 0, 1},
      {"empty lyrics count", {Id3v2RawFrame("USLT", Concat({{0}, TextBytes("eng"), {0}}), 3)}, 0, 1},
      {"picture", {PictureFrame(3, {0x89, 'P', 'N', 'G'})}, 1, 0},
      {"picture frame without data", {PictureFrame(3, {})}, 1, 1},
  };
  test::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::WriteFile(dir / "f.mp3", Concat({Id3v2TagOfFrames(c.frames, 3), test::Frames(2)}));
    const ID3v2Values record = ReadFile(dir / "f.mp3");
    EXPECT_EQ(record.noTag, 0);
    EXPECT_EQ(record.noLyrics, c.noLyrics);
    EXPECT_EQ(record.noPicture, c.noPicture);
  }
  // The lyrics reader returns the USLT text of a v2.4 tag with its line break kept.
  test::WriteFile(dir / "l.mp3", Concat({Id3v2TagOfFrames({Id3v2RawFrame(
      "USLT", Concat({{0}, TextBytes("eng"), {0}, TextBytes("first line\nsecond")}), 4)}, 4), test::Frames(1)}));
  EXPECT_EQ(ReadID3v2Lyrics(dir / "l.mp3"), "first line\nsecond");
}

// The three-letter v2.2 ids land in the same fields as their four-letter forms; TP2 reaches the
// artist the way TPE2 does when no lead artist is present.
TEST(ID3v2Read, Version22TagReadsThroughTheSameMap) {
  test::TempDir dir;
  const Bytes tag = Id3v2TagOfFrames({TextFrame("TT2", "Title", 2), TextFrame("TP2", "Band", 2),
                                      TextFrame("TYE", "1987", 2), TextFrame("TCO", "(17)", 2),
                                      TextFrame("TRK", "4/9", 2)}, 2);
  test::WriteFile(dir / "old.mp3", Concat({tag, test::Frames(2)}));
  const ID3v2Values record = ReadFile(dir / "old.mp3");
  EXPECT_EQ(record.noTag, 0);
  EXPECT_EQ(record.title, "Title");
  EXPECT_EQ(record.artist, "Band");
  EXPECT_EQ(record.year, "1987");
  EXPECT_EQ(record.genre, "(17)");
  EXPECT_EQ(record.track, "4/9");
}

// A load parses only the frames a row shows; the frames around them, and ID3v2.2 names
// padded to four bytes, must not change what it reads.
TEST(ID3v2Read, RowFramesAmongOtherFrames) {
  test::TempDir dir;
  const Bytes png = {0x89, 'P', 'N', 'G'};
  for (int version : {3, 4}) {
    SCOPED_TRACE(version);
    // Frames for fields a row does not show, a PRIV frame and a TXXX frame sit between the ones
    // that are read, so skipping any of them by a wrong size would shift every later frame.
    std::vector<Bytes> frames = {TextFrame("TIT1", "Group", version), Id3v2RawFrame("PRIV", TextBytes("owner\0x"), version),
                                 TextFrame("TPE2", "Band", version),  TextFrame("TXXX", "\0Other", version),
                                 CommentFrame("", "Note", version),   TextFrame("TOPE", "Original", version),
                                 PictureFrame(version, png),          TextFrame("TCON", "(17)", version)};
    // In v2.3 only, a frame named "TT2" padded with a zero byte to four bytes is read as the
    // title; in v2.4 no such frame is added, so the title stays empty.
    if (version == 3) frames.push_back(TextFrame(std::string("TT2\0", 4), "Padded", 3));
    test::WriteFile(dir / "f.mp3", Concat({Id3v2TagOfFrames(frames, version, 32), test::Frames(2)}));
    const ID3v2Values record = ReadFile(dir / "f.mp3");
    EXPECT_EQ(record.title, version == 3 ? "Padded" : "");
    EXPECT_EQ(record.artist, "Band");
    EXPECT_EQ(record.comment, "Note");
    EXPECT_EQ(record.genre, "(17)");
    EXPECT_EQ(record.noPicture, 0);
    EXPECT_EQ(record.noLyrics, 1);
  }
}

TEST(ID3v2Read, OpenFileReadsLikePath) {
  test::TempDir dir;
  const Bytes big(6000, 'x');  // a tag longer than the first read of the file
  // The album frame is placed after the 6000-byte PRIV frame, so finding it requires reading past
  // the first read of the file.
  test::WriteFile(dir / "f.mp3", Concat({Id3v2TagOfFrames({TextFrame("TIT2", "Title", 3), TextFrame("TXXX", "", 3),
                                                           Id3v2RawFrame("PRIV", big, 3), TextFrame("TALB", "Album", 3)},
                                                          3, 100),
                                         test::Frames(2)}));
  const File file(dir / "f.mp3", File::Mode::read);
  const ID3v2Values fromFile = ReadID3v2(file);
  EXPECT_EQ(fromFile.title, "Title");
  EXPECT_EQ(fromFile.album, "Album");
  const ID3v2Values byPath = ReadFile(dir / "f.mp3");
  EXPECT_EQ(byPath.album, "Album");
}

// Damaged and hostile tags must read without a crash or a hang, and tell no lies.
TEST(ID3v2Read, DamagedTagsReadSafely) {
  // The ID3 marker, major version 3, revision 0 and flags 0; the four size bytes are appended per
  // case.
  const Bytes header = {'I', 'D', '3', 3, 0, 0};
  struct Case {
    const char* name;
    Bytes bytes;
  };
  Bytes hugeClaim = header;
  // Four synchsafe bytes of 0x7F give 2^28 - 1 = 268435455 bytes, the 256 MB the case name gives.
  hugeClaim.insert(hugeClaim.end(), {0x7F, 0x7F, 0x7F, 0x7F});
  Bytes frameBeyondTag = Id3v2TagOfFrames({TextFrame("TIT2", "Title", 3)}, 3);
  // With 10 header bytes and a 4-byte id, bytes 14 to 17 are the first frame's v2.3 size, so this
  // makes it claim 127 bytes, far more than the short title holds.
  frameBeyondTag[17] = 0x7F;  // the frame's size byte
  Bytes hugeClaimWithFrame = Id3v2TagOfFrames({TextFrame("TIT2", "Short", 3)}, 3);
  // Setting the top synchsafe size byte adds 0x7F << 21 = 266338304 bytes to the tag size while
  // the file holds only the one short frame.
  hugeClaimWithFrame[6] = 0x7F;
  const std::vector<Case> cases = {
      {"size beyond the end of the file", Concat({hugeClaim, TextFrame("TIT2", "T", 3)})},
      {"only a header claiming 256 MB", hugeClaim},
      {"frame size beyond its tag", Concat({frameBeyondTag, test::Frames(1)})},
      {"truncated header", Bytes{'I', 'D', '3', 3}},
      {"zero size", Concat({Bytes{'I', 'D', '3', 4, 0, 0, 0, 0, 0, 0}, test::Frames(1)})},
      {"garbage frames", Concat({Id3v2TagOfFrames({Bytes(200, 0xFF)}, 4), test::Frames(1)})},
      {"unknown version", Concat({Bytes{'I', 'D', '3', 5, 0, 0, 0, 0, 0, 20}, Bytes(20, 'A'), test::Frames(1)})},
      {"claimed size past a short frame", hugeClaimWithFrame},
  };
  test::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::WriteFile(dir / "bad.mp3", c.bytes);
    EXPECT_NO_THROW(ReadID3v2(dir / "bad.mp3"));
    // Every reader entry point, not just the main one, must survive each damaged file.
    EXPECT_NO_THROW(ReadID3v2ForRefresh(dir / "bad.mp3"));
    EXPECT_NO_THROW(ReadID3v2Lyrics(dir / "bad.mp3"));
    EXPECT_NO_THROW(GetAppendedTagSize(dir / "bad.mp3"));
  }
  // Beyond not crashing, a frame that lies wholly inside the file is still read even though the
  // tag size claims far more.
  test::WriteFile(dir / "bad.mp3", hugeClaimWithFrame);
  EXPECT_EQ(ReadFile(dir / "bad.mp3").title, "Short");
}

// A folder cannot be read as a file; unlike a missing path, which reads as empty, this raises
// `FileError`.
TEST(ID3v2Read, UnreadableFileRaisesFileError) {
  test::TempDir dir;
  test::MakeFolder(dir / "folder.mp3");
  EXPECT_THROW(ReadID3v2(dir / "folder.mp3"), FileError);
}

}  // namespace
}  // namespace virelo
