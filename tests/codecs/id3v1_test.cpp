// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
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
using test::Id3v1Fields;
using test::TempDir;

Bytes Audio(std::size_t n) { return test::AudioLikeBytes(n); }

// Returns the last 128 bytes, where an ID3v1 tag sits. The file must hold at least 128 bytes.
Bytes Tail(const Bytes& file) { return Bytes(file.end() - 128, file.end()); }

// Copies n raw bytes starting at from, so fields compare as strings including their zero padding.
std::string Text(const Bytes& b, std::size_t from, std::size_t n) {
  return std::string(b.begin() + static_cast<std::ptrdiff_t>(from),
                     b.begin() + static_cast<std::ptrdiff_t>(from + n));
}

// Overwrites bytes in place and adds no terminator. The text must fit inside b from at.
void Put(Bytes& b, std::size_t at, const std::string& text) {
  std::copy(text.begin(), text.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
}

mode_t Mode(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0);
  // The mask keeps permission, setuid, setgid and sticky bits and drops the file-type bits.
  return st.st_mode & 07777;
}

// Each test gets a fresh TempDir. Song always puts 1000 audio bytes before the tag and overwrites
// any earlier file of the same name.
class Id3v1Test : public ::testing::Test {
 protected:
  // A file of audio followed by the given tag.
  std::string Song(const Bytes& tag, const std::string& name = "song.mp3") {
    const std::string path = dir / name;
    test::WriteFile(path, test::Concat({Audio(1000), tag}));
    return path;
  }
  ID3v1Values Read(const std::string& path) { return ID3v1File::Read(path); }

  TempDir dir;
};

TEST_F(Id3v1Test, ReadsFieldsTrimmedAndConvertedToUtf8) {
  Id3v1Fields shape;
  // The single byte \xE9 must come back as the two UTF-8 bytes of "é", with the trailing spaces
  // and tab trimmed off.
  shape.title = "Caf\xE9 del Mar  \t";
  shape.artist = std::string("AB\0CD", 5);  // an embedded zero reads as a space
  shape.album = "Album                         ";  // padded with spaces by another tagger
  shape.year = "1999";
  shape.comment = "Comment";
  shape.track = 255;
  shape.genre = 17;
  const ID3v1Values r = Read(Song(test::Id3v1Tag(shape)));
  EXPECT_EQ(r.title, "Café del Mar");
  EXPECT_EQ(r.artist, "AB CD");
  EXPECT_EQ(r.album, "Album");
  EXPECT_EQ(r.year, "1999");
  EXPECT_EQ(r.comment, "Comment");
  EXPECT_EQ(r.track, "255");
  // Genre byte 17 reads as "Rock". noTag 0 means a tag was found.
  EXPECT_EQ(r.genre, "Rock");
  EXPECT_EQ(r.noTag, 0);
}

// Tag bytes 97 to 126: a comment, and in ID3v1.1 the zero marker and the track byte.
TEST_F(Id3v1Test, ReadsTheCommentAndTrackOfTheTagsVersion) {
  // Byte 125 decides the version. In the first two cases it is a nonzero character, so the tag is
  // ID3v1.0 and the track reads "0". In the ID3v1.1 case byte 125 is zero and byte 126 is 'y',
  // which reads as track 121.
  const struct {
    const char* name;
    std::string bytes97to126;
    const char* comment;
    const char* track;
  } cases[] = {
      {"ID3v1.0, 30 characters", "A comment that ends in a key y", "A comment that ends in a key y", "0"},
      {"ID3v1.0, 29 characters", std::string("Twenty-nine characters long!!") + '\0',
       "Twenty-nine characters long!!", "0"},
      {"ID3v1.0 padded with spaces", "Spaces                        ", "Spaces", "0"},
      {"ID3v1.1", std::string("Twenty-eight characters long") + '\0' + 'y', "Twenty-eight characters long",
       "121"},
  };
  for (const auto& c : cases) {
    Bytes tag = test::Id3v1Tag({});
    Put(tag, 97, c.bytes97to126);
    const ID3v1Values r = Read(Song(tag));
    EXPECT_EQ(r.comment, c.comment) << c.name;
    EXPECT_EQ(r.track, c.track) << c.name;
  }
}

// Without a tag, the record holds defaults: track "0", genre "Other" and noTag 1.
TEST_F(Id3v1Test, FileWithoutTagReadsAsDefault) {
  test::WriteFile(dir / "plain.mp3", Audio(500));
  const ID3v1Values r = Read(dir / "plain.mp3");
  EXPECT_EQ(r.title, "");
  EXPECT_EQ(r.track, "0");
  EXPECT_EQ(r.genre, "Other");
  EXPECT_EQ(r.noTag, 1);
}

// A file of exactly 128 bytes is all tag. Removing it leaves an empty file, not an error.
TEST_F(Id3v1Test, FileOfExactlyOneTagIsReadAndRemovedToNothing) {
  Id3v1Fields shape;
  shape.title = "Only a tag";
  const std::string path = dir / "tag.mp3";
  test::WriteFile(path, test::Id3v1Tag(shape));
  EXPECT_EQ(Read(path).title, "Only a tag");
  ID3v1File::RemoveTag(path);
  EXPECT_TRUE(test::ReadFile(path).empty());
}

TEST_F(Id3v1Test, ReadsFromAnOpenFileLikeFromItsPath) {
  Id3v1Fields shape;
  shape.artist = "Artist";
  shape.genre = 44;
  const std::string path = Song(test::Id3v1Tag(shape));
  const File file(path, File::Mode::read);
  const ID3v1Values r = ID3v1File::Read(file);
  EXPECT_EQ(r.artist, "Artist");
  EXPECT_EQ(r.genre, "Space");
  EXPECT_EQ(r.noTag, 0);

  // The same tag bytes in a file named ".mp4" read as no tag, so an open File is checked by its
  // path's extension too.
  const std::string other = Song(test::Id3v1Tag(shape), "song.mp4");
  const File notMp3(other, File::Mode::read);
  EXPECT_EQ(ID3v1File::Read(notMp3).noTag, 1);
}

// Each operation that needs the last 128 bytes, run on a file that is shorter.
const std::vector<std::pair<const char*, std::function<void(const std::string&)>>>
    kOperations = {
        {"ReadID3v1", [](const std::string& p) { (void)ID3v1File::Read(p); }},
        {"AddEmptyTag", [](const std::string& p) { ID3v1File::AddEmptyTag(p); }},
        {"RemoveTag", [](const std::string& p) { ID3v1File::RemoveTag(p); }},
        {"CleanTag", [](const std::string& p) { ID3v1File::CleanTag(p); }},
        {"WriteTitle", [](const std::string& p) { test::WriteID3v1Title(p, "x"); }},
        {"WriteYear", [](const std::string& p) { test::WriteID3v1Year(p, "2000"); }},
        {"WriteComment", [](const std::string& p) { test::WriteID3v1Comment(p, "x"); }},
        {"WriteTrack", [](const std::string& p) { test::WriteID3v1Track(p, 1); }},
        {"WriteGenre", [](const std::string& p) { test::WriteID3v1Genre(p, 1); }},
};

// A file shorter than a tag (an ID3v2 tag without audio) has no tag: it reads as the
// default record, the field writers refuse it as any file without a tag, cleaning and
// removing leave it alone, and AddEmptyTag appends a tag to it.
TEST_F(Id3v1Test, FileShorterThanATagHasNoTagAndGetsOneAppended) {
  // 100 bytes are fewer than the 128 a tag needs.
  const std::string path = dir / "short.mp3";
  const Bytes original = Audio(100);
  for (const auto& [name, operation] : kOperations) {
    // The original is written again before every operation, so each one starts from the same
    // bytes.
    test::WriteFile(path, original);
    const std::string operationName = name;
    // AddEmptyTag would grow the file. It is tested once after the loop instead.
    if (operationName == "AddEmptyTag") continue;
    // Field writers throw FileError on a file without a tag. Reading, cleaning and removing return
    // quietly, and none of them changes a byte.
    if (operationName.rfind("Write", 0) == 0) {
      EXPECT_THROW(operation(path), FileError) << name;
    } else {
      EXPECT_NO_THROW(operation(path)) << name;
    }
    EXPECT_EQ(test::ReadFile(path), original) << name;
  }
  EXPECT_EQ(Read(path).noTag, 1);
  EXPECT_EQ(Read(path).genre, "Other");

  ID3v1File::AddEmptyTag(path);
  test::WriteID3v1Title(path, "Appended");
  const Bytes file = test::ReadFile(path);
  // The file grows by exactly one tag, with the 100 original bytes kept as its prefix.
  ASSERT_EQ(file.size(), original.size() + 128);
  EXPECT_TRUE(std::equal(original.begin(), original.end(), file.begin()));
  EXPECT_EQ(Read(path).noTag, 0);
  EXPECT_EQ(Read(path).title, "Appended");
}

TEST_F(Id3v1Test, MissingFileRaisesFileNotFound) {
  try {
    Read(dir / "missing.mp3");
    // Reached only if Read returned instead of throwing.
    FAIL() << "a missing file must raise";
  } catch (const FileError& e) {
    EXPECT_EQ(e.cause(), FileCause::fileNotFound);
  }
}

TEST_F(Id3v1Test, AddEmptyTagAppendsOtherGenreTagOnce) {
  const std::string path = dir / "plain.mp3";
  const Bytes audio = Audio(300);
  test::WriteFile(path, audio);
  ID3v1File::AddEmptyTag(path);
  Bytes expected = audio;
  Bytes tag(128, 0);
  // The new tag is "TAG", zeros, and genre 12 in byte 127, which reads as "Other".
  tag[0] = 'T', tag[1] = 'A', tag[2] = 'G', tag[127] = 12;
  expected.insert(expected.end(), tag.begin(), tag.end());
  EXPECT_EQ(test::ReadFile(path), expected);

  const ID3v1Values r = Read(path);
  EXPECT_EQ(r.noTag, 0);
  EXPECT_EQ(r.title + r.artist + r.album + r.year + r.comment, "");
  EXPECT_EQ(r.track, "0");
  EXPECT_EQ(r.genre, "Other");

  // A second call finds the tag and appends nothing.
  ID3v1File::AddEmptyTag(path);  // has one now
  EXPECT_EQ(test::ReadFile(path), expected);
}

TEST_F(Id3v1Test, AddEmptyTagThatCannotBeWrittenWhollyLeavesTheFileAsItWas) {
  const std::string path = dir / "full.mp3";
  const Bytes audio = Audio(4096);
  test::WriteFile(path, audio);
  // A file size limit stands in for a full disk: the tag's write stops half-way.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // SIGXFSZ is ignored, so going over the limit makes the write fail with an error instead of
  // killing the test process.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved;
  // A limit 50 bytes above the audio lets only part of the 128-byte tag be written.
  limited.rlim_cur = audio.size() + 50;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  bool raised = false;
  try {
    ID3v1File::AddEmptyTag(path);
  } catch (const FileError& e) {
    raised = true;
    // The failed partial write must be reported as diskFull.
    EXPECT_EQ(e.cause(), FileCause::diskFull);
  }
  ::setrlimit(RLIMIT_FSIZE, &saved);
  // The limit and the handler are put back before the checks, so a failing expectation does not
  // leave them in place.
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_TRUE(raised);
  // The partial bytes are gone and the file holds only its audio again.
  EXPECT_EQ(test::ReadFile(path), audio);
}

TEST_F(Id3v1Test, EmptyTagWithTitleTrackAndGenreHasTheExactLayout) {
  const std::string path = dir / "new.mp3";
  // 128 bytes of audio plus the tag gives a 256-byte file.
  const Bytes audio = Audio(128);
  test::WriteFile(path, audio);
  ID3v1File::AddEmptyTag(path);
  test::WriteID3v1Title(path, "Hello");
  test::WriteID3v1Track(path, 7);
  test::WriteID3v1Genre(path, 17);

  Bytes expected = {'T', 'A', 'G', 'H', 'e', 'l', 'l', 'o'};
  // Resizing to 126 bytes zero-fills the fields and byte 125, the ID3v1.1 zero marker. Track 7 and
  // genre 17 then fill bytes 126 and 127.
  expected.resize(126, 0);
  expected.push_back(7);
  expected.push_back(17);
  const Bytes file = test::ReadFile(path);
  ASSERT_EQ(file.size(), 256u);
  EXPECT_EQ(Tail(file), expected);
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 128), audio);

  const ID3v1Values r = Read(path);
  EXPECT_EQ(r.title, "Hello");
  EXPECT_EQ(r.artist + r.album + r.year + r.comment, "");
  EXPECT_EQ(r.track, "7");
  EXPECT_EQ(r.genre, "Rock");
}

TEST_F(Id3v1Test, TextWritersReplaceOnlyTheirFieldCutToItsWidth) {
  const struct {
    const char* name;
    void (*write)(const std::string&, const std::string&);
    std::size_t offset, width;
    std::string ID3v1Values::*field;
  } writers[] = {
      {"title", &test::WriteID3v1Title, 3, 30, &ID3v1Values::title},
      {"artist", &test::WriteID3v1Artist, 33, 30, &ID3v1Values::artist},
      {"album", &test::WriteID3v1Album, 63, 30, &ID3v1Values::album},
      {"year", &test::WriteID3v1Year, 93, 4, &ID3v1Values::year},
      {"comment", &test::WriteID3v1Comment, 97, 28, &ID3v1Values::comment},
  };
  // Every byte of the tag set, so that a write outside the field shows.
  Bytes full(128, 'x');
  // The 'x' fill makes any stray write outside a field show up in the byte comparison.
  full[0] = 'T', full[1] = 'A', full[2] = 'G', full[125] = 0, full[126] = 3, full[127] = 8;
  const std::string forty = "1234567890abcdefghijklmnopqrstuvwxyzABCD";
  for (const auto& w : writers) {
    const std::string path = Song(full);
    w.write(path, forty);
    Bytes expected = full;
    // Only the field's own bytes may change: the first width characters of the 40-character text,
    // with no terminator.
    std::copy_n(forty.begin(), w.width, expected.begin() + static_cast<std::ptrdiff_t>(w.offset));
    EXPECT_EQ(test::ReadFile(path), test::Concat({Audio(1000), expected})) << w.name;
    EXPECT_EQ(Read(path).*w.field, forty.substr(0, w.width)) << w.name;

    w.write(path, "");
    // Writing "" must zero the whole field, not just its first byte.
    std::fill_n(expected.begin() + static_cast<std::ptrdiff_t>(w.offset), w.width, 0);
    EXPECT_EQ(Tail(test::ReadFile(path)), expected) << w.name;
    EXPECT_EQ(Read(path).*w.field, "") << w.name;
  }
}

TEST_F(Id3v1Test, WidthsCountIso88591BytesOnDisk) {
  const std::string path = Song(test::Id3v1Tag({}));
  // 30 accented letters are 60 bytes of UTF-8 but fit the 30 bytes of the title.
  std::string accented;
  // 31 é are 62 UTF-8 bytes. In ISO-8859-1 each is one byte, so 30 fit, and they read back as 60
  // UTF-8 bytes.
  for (int i = 0; i < 31; ++i) accented += "é";
  test::WriteID3v1Title(path, accented);
  EXPECT_EQ(Text(Tail(test::ReadFile(path)), 3, 30), std::string(30, '\xE9'));
  EXPECT_EQ(Read(path).title, accented.substr(0, 60));

  test::WriteID3v1Artist(path, "日本語のタイトル");
  // Each of the 8 characters that ISO-8859-1 cannot hold is stored as one '?'.
  EXPECT_EQ(Read(path).artist, "????????");

  // A cut right after a two-byte character keeps the character whole.
  test::WriteID3v1Year(path, "19€9");
  // The € sign is stored as '?', so the 4-byte year holds "19?9".
  EXPECT_EQ(Read(path).year, "19?9");
  test::WriteID3v1Album(path, std::string(29, 'a') + "ñandú");
  // The 29 'a' plus ñ fill the 30 bytes, and the rest of "ñandú" is cut.
  EXPECT_EQ(Read(path).album, std::string(29, 'a') + "ñ");
}

// WriteComment keeps the tag's version: 30 bytes of an ID3v1.0 tag, 28 of an ID3v1.1
// tag whose track stays. Only WriteTrack turns an ID3v1.0 tag into an ID3v1.1 tag.
TEST_F(Id3v1Test, WriteCommentKeepsTheTagsVersionAndWriteTrackEndsAnId3v10Tag) {
  const std::string thirty(30, 'n');
  const struct {
    const char* name;
    std::string oldBytes97to126;
    std::string text;
    std::string newBytes97to126;
    const char* comment;
    const char* track;
  } cases[] = {
      {"ID3v1.0, 30 characters", std::string(30, 'c'), thirty, thirty, "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnn", "0"},
      {"ID3v1.0, shorter text", std::string(30, 'c'), "short", std::string("short") + std::string(25, '\0'),
       "short", "0"},
      {"ID3v1.1 keeps its track", std::string(28, 'c') + '\0' + '\7', thirty,
       std::string(28, 'n') + '\0' + '\7', "nnnnnnnnnnnnnnnnnnnnnnnnnnnn", "7"},
  };
  for (const auto& c : cases) {
    Bytes tag = test::Id3v1Tag({});
    Put(tag, 97, c.oldBytes97to126);
    const std::string path = Song(tag);
    test::WriteID3v1Comment(path, c.text);
    EXPECT_EQ(Text(Tail(test::ReadFile(path)), 97, 30), c.newBytes97to126) << c.name;
    const ID3v1Values r = Read(path);
    EXPECT_EQ(r.comment, c.comment) << c.name;
    EXPECT_EQ(r.track, c.track) << c.name;
  }

  Bytes tag = test::Id3v1Tag({});
  Put(tag, 97, thirty);
  const std::string path = Song(tag);
  // A track write cuts the 30-byte ID3v1.0 comment to 28 bytes to make room for the marker and the
  // track.
  test::WriteID3v1Track(path, 9);
  EXPECT_EQ(Read(path).comment, std::string(28, 'n'));
  EXPECT_EQ(Read(path).track, "9");
}

TEST_F(Id3v1Test, WriteTrackStoresZeroOutsideTheByteRangeAndClearsTheMarker) {
  const struct {
    int track;
    std::uint8_t stored;
  } cases[] = {{7, 7}, {0, 0}, {255, 255}, {256, 0}, {300, 0}, {-5, 0}};
  for (const auto& c : cases) {
    Bytes tag = test::Id3v1Tag({});
    // A nonzero byte 125 and an old track of 99 show whether the write clears the marker and
    // replaces the track.
    tag[125] = 'z';
    tag[126] = 99;
    const std::string path = Song(tag);
    test::WriteID3v1Track(path, c.track);
    const Bytes t = Tail(test::ReadFile(path));
    EXPECT_EQ(t[125], 0) << c.track;
    EXPECT_EQ(t[126], c.stored) << c.track;
    // Genre 12 in byte 127 must stay untouched by a track write.
    EXPECT_EQ(t[127], 12) << c.track;
  }
}

TEST_F(Id3v1Test, WriteGenreStoresTheLowByteAndLeavesMinusOneAlone) {
  const std::string path = Song(test::Id3v1Tag({}));
  // Byte value 255 is stored as it is and reads as "Other".
  test::WriteID3v1Genre(path, 255);
  EXPECT_EQ(Tail(test::ReadFile(path))[127], 255);
  EXPECT_EQ(Read(path).genre, "Other");
  // 273 keeps only its low byte, 17, which reads as "Rock".
  test::WriteID3v1Genre(path, 256 + 17);
  EXPECT_EQ(Read(path).genre, "Rock");

  const Bytes before = test::ReadFile(path);
  // -1 means "leave the genre", and the file stays byte for byte the same.
  test::WriteID3v1Genre(path, -1);
  EXPECT_EQ(test::ReadFile(path), before);
}

TEST_F(Id3v1Test, FieldWritersRefuseAFileWithoutTagAndLeaveItsAudioAlone) {
  const std::string path = dir / "plain.mp3";
  const Bytes audio = Audio(1000);
  test::WriteFile(path, audio);
  for (const auto& [name, operation] : kOperations) {
    // Only the operations whose names start with "Write" are field writers.
    if (std::string(name).rfind("Write", 0) != 0) continue;
    EXPECT_THROW(operation(path), FileError) << name;
    EXPECT_EQ(test::ReadFile(path), audio) << name;
  }
}

TEST_F(Id3v1Test, CleanTagZeroesPaddingKeepingTrackAndGenre) {
  Bytes tag = test::Id3v1Tag({});
  // The text after the first zero is junk and must go. The title also loses its trailing spaces.
  Put(tag, 3, std::string("Title   ") + '\0' + "junk after the zero");
  // A field of nothing but spaces becomes all zeros.
  Put(tag, 33, std::string(30, ' '));          // nothing but spaces
  Put(tag, 63, "Album \t\r\n");
  Put(tag, 93, "1999");                        // fills its field
  Put(tag, 97, "Comment \t");
  // The track in byte 126 and the genre in byte 127 must survive the clean unchanged.
  tag[126] = 42;
  tag[127] = 200;
  const std::string path = Song(tag);
  ID3v1File::CleanTag(path);

  Bytes expected = test::Id3v1Tag({});
  Put(expected, 3, "Title");
  Put(expected, 63, "Album");
  Put(expected, 93, "1999");
  Put(expected, 97, "Comment");
  expected[126] = 42;
  expected[127] = 200;
  EXPECT_EQ(test::ReadFile(path), test::Concat({Audio(1000), expected}));
}

// An ID3v1.0 comment is cleaned over all its 30 bytes and keeps every character: cleaning
// gives it no track.
TEST_F(Id3v1Test, CleanTagKeepsAnId3v10CommentWhole) {
  // Byte 125 is nonzero in every case, so the tag is ID3v1.0. Trailing blanks, including a tab
  // among spaces, are trimmed over all 30 bytes, and the track still reads "0".
  const struct {
    std::string bytes97to126;
    std::string cleaned;
    const char* comment;
  } cases[] = {
      {"A comment that ends in a key y", "A comment that ends in a key y", "A comment that ends in a key y"},
      {"Twenty-nine characters long!! ", std::string("Twenty-nine characters long!!") + '\0',
       "Twenty-nine characters long!!"},
      {"Short                      \t  ", std::string("Short") + std::string(25, '\0'), "Short"},
  };
  for (const auto& c : cases) {
    Bytes tag = test::Id3v1Tag({});
    Put(tag, 97, c.bytes97to126);
    tag[127] = 17;
    const std::string path = Song(tag);
    ID3v1File::CleanTag(path);
    const Bytes cleaned = Tail(test::ReadFile(path));
    EXPECT_EQ(Text(cleaned, 97, 30), c.cleaned) << c.comment;
    EXPECT_EQ(cleaned[127], 17) << c.comment;
    EXPECT_EQ(Read(path).comment, c.comment);
    EXPECT_EQ(Read(path).track, "0");
  }
}

// A file without a tag, and a tag with no padding to clean, must both come through byte for byte
// unchanged.
TEST_F(Id3v1Test, CleanTagLeavesFilesWithoutTagOrPaddingUnchanged) {
  const std::string plain = dir / "plain.mp3";
  test::WriteFile(plain, Audio(500));
  ID3v1File::CleanTag(plain);
  EXPECT_EQ(test::ReadFile(plain), Audio(500));

  Id3v1Fields shape;
  shape.title = "Clean";
  shape.track = 4;
  const std::string clean = Song(test::Id3v1Tag(shape));
  const Bytes before = test::ReadFile(clean);
  ID3v1File::CleanTag(clean);
  EXPECT_EQ(test::ReadFile(clean), before);
}

TEST_F(Id3v1Test, RemoveTagCutsOnlyATag) {
  const std::string tagged = Song(test::Id3v1Tag({}));
  ID3v1File::RemoveTag(tagged);
  EXPECT_EQ(test::ReadFile(tagged), Audio(1000));
  // Removing again finds no tag and must not cut 128 bytes of audio.
  ID3v1File::RemoveTag(tagged);  // no tag any more: nothing to cut
  EXPECT_EQ(test::ReadFile(tagged), Audio(1000));
}

TEST_F(Id3v1Test, WritersMakeAReadOnlyFileWritable) {
  const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> changes = {
      {"AddEmptyTag", [](const std::string& p) { ID3v1File::AddEmptyTag(p); }},
      {"WriteArtist", [](const std::string& p) { test::WriteID3v1Artist(p, "a"); }},
      {"WriteTrack", [](const std::string& p) { test::WriteID3v1Track(p, 2); }},
      {"WriteGenre", [](const std::string& p) { test::WriteID3v1Genre(p, 2); }},
      {"CleanTag", [](const std::string& p) { ID3v1File::CleanTag(p); }},
      {"RemoveTag", [](const std::string& p) { ID3v1File::RemoveTag(p); }},
  };
  for (const auto& [name, change] : changes) {
    const std::string path = Song(test::Id3v1Tag({}));
    // The file starts read-only. After each change it must end up with mode 0644.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    change(path);
    EXPECT_EQ(Mode(path), 0644u) << name;
  }
}

TEST_F(Id3v1Test, ExtensionGuardTakesMp3InAnyCaseOnly) {
  Id3v1Fields shape;
  shape.title = "Guarded";
  const Bytes tag = test::Id3v1Tag(shape);
  // The extension check ignores case, so ".Mp3" and ".MP3" are both taken.
  EXPECT_EQ(Read(Song(tag, "song.Mp3")).title, "Guarded");
  const std::string upper = Song(tag, "SONG.MP3");
  ID3v1File::RemoveTag(upper);
  EXPECT_EQ(test::ReadFile(upper), Audio(1000));

  // A different extension, a trailing ".bak" and a bare "mp3" without a dot are all refused.
  for (const char* name : {"song.mp4", "song.mp3.bak", "mp3"}) {
    const std::string path = Song(tag, name);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const Bytes before = test::ReadFile(path);
    const ID3v1Values r = Read(path);
    EXPECT_EQ(r.noTag, 1) << name;
    EXPECT_EQ(r.title, "") << name;
    ID3v1File::AddEmptyTag(path);
    ID3v1File::RemoveTag(path);
    ID3v1File::CleanTag(path);
    EXPECT_EQ(test::ReadFile(path), before) << name;
    // Refused files are neither changed nor have their mode changed.
    EXPECT_EQ(Mode(path), 0444u) << name;  // not even made writable
  }
}

}  // namespace
}  // namespace virelo
