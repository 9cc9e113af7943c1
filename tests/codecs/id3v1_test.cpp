// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "codecs/id3v1.h"
#include "platform/file.h"
#include "platform/file_error.h"
#include "support/mp3_builder.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::Bytes;
using test::Id3v1Fields;
using test::TempDir;

Bytes Audio(std::size_t n) { return test::AudioLikeBytes(n); }

Bytes Tail(const Bytes& file) { return Bytes(file.end() - 128, file.end()); }

std::string Text(const Bytes& b, std::size_t from, std::size_t n) {
  return std::string(b.begin() + static_cast<std::ptrdiff_t>(from),
                     b.begin() + static_cast<std::ptrdiff_t>(from + n));
}

void Put(Bytes& b, std::size_t at, const std::string& text) {
  std::copy(text.begin(), text.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
}

mode_t Mode(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0);
  return st.st_mode & 07777;
}

class Id3v1Test : public ::testing::Test {
 protected:
  // A file of audio followed by the given tag.
  std::string Song(const Bytes& tag, const std::string& name = "song.mp3") {
    const std::string path = dir / name;
    test::WriteFile(path, test::Concat({Audio(1000), tag}));
    return path;
  }
  ID3v1Values Read(const std::string& path) { return codec.ReadID3v1(path); }

  TempDir dir;
  dozada3ziv codec;
};

TEST_F(Id3v1Test, ReadsFieldsTrimmedAndConvertedToUtf8) {
  Id3v1Fields shape;
  shape.title = "Caf\xE9 del Mar  \t";
  shape.artist = std::string("AB\0CD", 5);  // an embedded zero reads as a space
  shape.album = "Album                         ";  // padded with spaces by another tagger
  shape.year = "1999";
  shape.comment = "Comment";
  shape.track = 255;
  shape.genre = 17;
  const ID3v1Values r = Read(Song(test::Id3v1Tag(shape)));
  EXPECT_EQ(r.szTitle, "Café del Mar");
  EXPECT_EQ(r.szArtist, "AB CD");
  EXPECT_EQ(r.szAlbum, "Album");
  EXPECT_EQ(r.szYear, "1999");
  EXPECT_EQ(r.szComment, "Comment");
  EXPECT_EQ(r.szTrack, "255");
  EXPECT_EQ(r.szGenre, "Rock");
  EXPECT_EQ(r.bNoTag, 0);
}

// Tag bytes 97 to 126: a comment, and in ID3v1.1 the zero marker and the track byte.
TEST_F(Id3v1Test, ReadsTheCommentAndTrackOfTheTagsVersion) {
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
    EXPECT_EQ(r.szComment, c.comment) << c.name;
    EXPECT_EQ(r.szTrack, c.track) << c.name;
  }
}

TEST_F(Id3v1Test, FileWithoutTagReadsAsDefault) {
  test::WriteFile(dir / "plain.mp3", Audio(500));
  const ID3v1Values r = Read(dir / "plain.mp3");
  EXPECT_EQ(r.szTitle, "");
  EXPECT_EQ(r.szTrack, "0");
  EXPECT_EQ(r.szGenre, "Other");
  EXPECT_EQ(r.bNoTag, 1);
}

TEST_F(Id3v1Test, FileOfExactlyOneTagIsReadAndRemovedToNothing) {
  Id3v1Fields shape;
  shape.title = "Only a tag";
  const std::string path = dir / "tag.mp3";
  test::WriteFile(path, test::Id3v1Tag(shape));
  EXPECT_EQ(Read(path).szTitle, "Only a tag");
  EXPECT_EQ(codec.RemoveTag(path), 1);
  EXPECT_TRUE(test::ReadFile(path).empty());
}

TEST_F(Id3v1Test, ReadsFromAnOpenFileLikeFromItsPath) {
  Id3v1Fields shape;
  shape.artist = "Artist";
  shape.genre = 44;
  const std::string path = Song(test::Id3v1Tag(shape));
  const File file(path, File::Mode::read);
  const ID3v1Values r = codec.ReadID3v1(file);
  EXPECT_EQ(r.szArtist, "Artist");
  EXPECT_EQ(r.szGenre, "Space");
  EXPECT_EQ(r.bNoTag, 0);

  const std::string other = Song(test::Id3v1Tag(shape), "song.mp4");
  const File notMp3(other, File::Mode::read);
  EXPECT_EQ(codec.ReadID3v1(notMp3).bNoTag, 1);
}

// Each operation that needs the last 128 bytes, run on a file that is shorter.
const std::vector<std::pair<const char*, std::function<void(dozada3ziv&, const std::string&)>>>
    kOperations = {
        {"ReadID3v1", [](dozada3ziv& c, const std::string& p) { (void)c.ReadID3v1(p); }},
        {"AddEmptyTag", [](dozada3ziv& c, const std::string& p) { c.AddEmptyTag(p); }},
        {"RemoveTag", [](dozada3ziv& c, const std::string& p) { c.RemoveTag(p); }},
        {"CleanTag", [](dozada3ziv& c, const std::string& p) { c.CleanTag(p); }},
        {"WriteTitle", [](dozada3ziv& c, const std::string& p) { c.WriteTitle(p, "x"); }},
        {"WriteYear", [](dozada3ziv& c, const std::string& p) { c.WriteYear(p, "2000"); }},
        {"WriteComment", [](dozada3ziv& c, const std::string& p) { c.WriteComment(p, "x"); }},
        {"WriteTrack", [](dozada3ziv& c, const std::string& p) { c.WriteTrack(p, 1); }},
        {"WriteGenre", [](dozada3ziv& c, const std::string& p) { c.WriteGenre(p, 1); }},
};

// A file shorter than a tag (an ID3v2 tag without audio) has no tag: it reads as the
// default record, the field writers refuse it as any file without a tag, cleaning and
// removing leave it alone, and AddEmptyTag appends a tag to it.
TEST_F(Id3v1Test, FileShorterThanATagHasNoTagAndGetsOneAppended) {
  const std::string path = dir / "short.mp3";
  const Bytes original = Audio(100);
  for (const auto& [name, operation] : kOperations) {
    test::WriteFile(path, original);
    const std::string operationName = name;
    if (operationName == "AddEmptyTag") continue;
    if (operationName.rfind("Write", 0) == 0) {
      EXPECT_THROW(operation(codec, path), FileError) << name;
    } else {
      EXPECT_NO_THROW(operation(codec, path)) << name;
    }
    EXPECT_EQ(test::ReadFile(path), original) << name;
  }
  EXPECT_EQ(Read(path).bNoTag, 1);
  EXPECT_EQ(Read(path).szGenre, "Other");

  EXPECT_EQ(codec.AddEmptyTag(path), 1);
  codec.WriteTitle(path, "Appended");
  const Bytes file = test::ReadFile(path);
  ASSERT_EQ(file.size(), original.size() + 128);
  EXPECT_TRUE(std::equal(original.begin(), original.end(), file.begin()));
  EXPECT_EQ(Read(path).bNoTag, 0);
  EXPECT_EQ(Read(path).szTitle, "Appended");
}

TEST_F(Id3v1Test, MissingFileRaisesFileNotFound) {
  try {
    Read(dir / "missing.mp3");
    FAIL() << "a missing file must raise";
  } catch (const FileError& e) {
    EXPECT_EQ(e.cause(), FileCause::fileNotFound);
  }
}

TEST_F(Id3v1Test, AddEmptyTagAppendsOtherGenreTagOnce) {
  const std::string path = dir / "plain.mp3";
  const Bytes audio = Audio(300);
  test::WriteFile(path, audio);
  EXPECT_EQ(codec.AddEmptyTag(path), 1);
  Bytes expected = audio;
  Bytes tag(128, 0);
  tag[0] = 'T', tag[1] = 'A', tag[2] = 'G', tag[127] = 12;
  expected.insert(expected.end(), tag.begin(), tag.end());
  EXPECT_EQ(test::ReadFile(path), expected);

  const ID3v1Values r = Read(path);
  EXPECT_EQ(r.bNoTag, 0);
  EXPECT_EQ(r.szTitle + r.szArtist + r.szAlbum + r.szYear + r.szComment, "");
  EXPECT_EQ(r.szTrack, "0");
  EXPECT_EQ(r.szGenre, "Other");

  EXPECT_EQ(codec.AddEmptyTag(path), 1);  // has one now
  EXPECT_EQ(test::ReadFile(path), expected);
}

TEST_F(Id3v1Test, AddEmptyTagThatCannotBeWrittenWhollyLeavesTheFileAsItWas) {
  const std::string path = dir / "full.mp3";
  const Bytes audio = Audio(4096);
  test::WriteFile(path, audio);
  // A file size limit stands in for a full disk: the tag's write stops half-way.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved;
  limited.rlim_cur = audio.size() + 50;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  bool raised = false;
  try {
    codec.AddEmptyTag(path);
  } catch (const FileError& e) {
    raised = true;
    EXPECT_EQ(e.cause(), FileCause::diskFull);
  }
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_TRUE(raised);
  EXPECT_EQ(test::ReadFile(path), audio);
}

TEST_F(Id3v1Test, EmptyTagWithTitleTrackAndGenreHasTheExactLayout) {
  const std::string path = dir / "new.mp3";
  const Bytes audio = Audio(128);
  test::WriteFile(path, audio);
  codec.AddEmptyTag(path);
  EXPECT_EQ(codec.WriteTitle(path, "Hello"), 1);
  EXPECT_EQ(codec.WriteTrack(path, 7), 1);
  EXPECT_EQ(codec.WriteGenre(path, 17), 1);

  Bytes expected = {'T', 'A', 'G', 'H', 'e', 'l', 'l', 'o'};
  expected.resize(126, 0);
  expected.push_back(7);
  expected.push_back(17);
  const Bytes file = test::ReadFile(path);
  ASSERT_EQ(file.size(), 256u);
  EXPECT_EQ(Tail(file), expected);
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 128), audio);

  const ID3v1Values r = Read(path);
  EXPECT_EQ(r.szTitle, "Hello");
  EXPECT_EQ(r.szArtist + r.szAlbum + r.szYear + r.szComment, "");
  EXPECT_EQ(r.szTrack, "7");
  EXPECT_EQ(r.szGenre, "Rock");
}

TEST_F(Id3v1Test, TextWritersReplaceOnlyTheirFieldCutToItsWidth) {
  const struct {
    const char* name;
    int (dozada3ziv::*write)(const std::string&, const std::string&);
    std::size_t offset, width;
    std::string ID3v1Values::*field;
  } writers[] = {
      {"title", &dozada3ziv::WriteTitle, 3, 30, &ID3v1Values::szTitle},
      {"artist", &dozada3ziv::WriteArtist, 33, 30, &ID3v1Values::szArtist},
      {"album", &dozada3ziv::WriteAlbum, 63, 30, &ID3v1Values::szAlbum},
      {"year", &dozada3ziv::WriteYear, 93, 4, &ID3v1Values::szYear},
      {"comment", &dozada3ziv::WriteComment, 97, 28, &ID3v1Values::szComment},
  };
  // Every byte of the tag set, so that a write outside the field shows.
  Bytes full(128, 'x');
  full[0] = 'T', full[1] = 'A', full[2] = 'G', full[125] = 0, full[126] = 3, full[127] = 8;
  const std::string forty = "1234567890abcdefghijklmnopqrstuvwxyzABCD";
  for (const auto& w : writers) {
    const std::string path = Song(full);
    EXPECT_EQ((codec.*w.write)(path, forty), 1);
    Bytes expected = full;
    std::copy_n(forty.begin(), w.width, expected.begin() + static_cast<std::ptrdiff_t>(w.offset));
    EXPECT_EQ(test::ReadFile(path), test::Concat({Audio(1000), expected})) << w.name;
    EXPECT_EQ(Read(path).*w.field, forty.substr(0, w.width)) << w.name;

    (codec.*w.write)(path, "");
    std::fill_n(expected.begin() + static_cast<std::ptrdiff_t>(w.offset), w.width, 0);
    EXPECT_EQ(Tail(test::ReadFile(path)), expected) << w.name;
    EXPECT_EQ(Read(path).*w.field, "") << w.name;
  }
}

TEST_F(Id3v1Test, WidthsCountIso88591BytesOnDisk) {
  const std::string path = Song(test::Id3v1Tag({}));
  // 30 accented letters are 60 bytes of UTF-8 but fit the 30 bytes of the title.
  std::string accented;
  for (int i = 0; i < 31; ++i) accented += "é";
  codec.WriteTitle(path, accented);
  EXPECT_EQ(Text(Tail(test::ReadFile(path)), 3, 30), std::string(30, '\xE9'));
  EXPECT_EQ(Read(path).szTitle, accented.substr(0, 60));

  codec.WriteArtist(path, "日本語のタイトル");
  EXPECT_EQ(Read(path).szArtist, "????????");

  // A cut right after a two-byte character keeps the character whole.
  codec.WriteYear(path, "19€9");
  EXPECT_EQ(Read(path).szYear, "19?9");
  codec.WriteAlbum(path, std::string(29, 'a') + "ñandú");
  EXPECT_EQ(Read(path).szAlbum, std::string(29, 'a') + "ñ");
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
    EXPECT_EQ(codec.WriteComment(path, c.text), 1);
    EXPECT_EQ(Text(Tail(test::ReadFile(path)), 97, 30), c.newBytes97to126) << c.name;
    const ID3v1Values r = Read(path);
    EXPECT_EQ(r.szComment, c.comment) << c.name;
    EXPECT_EQ(r.szTrack, c.track) << c.name;
  }

  Bytes tag = test::Id3v1Tag({});
  Put(tag, 97, thirty);
  const std::string path = Song(tag);
  codec.WriteTrack(path, 9);
  EXPECT_EQ(Read(path).szComment, std::string(28, 'n'));
  EXPECT_EQ(Read(path).szTrack, "9");
}

TEST_F(Id3v1Test, WriteTrackStoresZeroOutsideTheByteRangeAndClearsTheMarker) {
  const struct {
    int track;
    std::uint8_t stored;
  } cases[] = {{7, 7}, {0, 0}, {255, 255}, {256, 0}, {300, 0}, {-5, 0}};
  for (const auto& c : cases) {
    Bytes tag = test::Id3v1Tag({});
    tag[125] = 'z';
    tag[126] = 99;
    const std::string path = Song(tag);
    EXPECT_EQ(codec.WriteTrack(path, c.track), 1);
    const Bytes t = Tail(test::ReadFile(path));
    EXPECT_EQ(t[125], 0) << c.track;
    EXPECT_EQ(t[126], c.stored) << c.track;
    EXPECT_EQ(t[127], 12) << c.track;
  }
}

TEST_F(Id3v1Test, WriteGenreStoresTheLowByteAndLeavesMinusOneAlone) {
  const std::string path = Song(test::Id3v1Tag({}));
  EXPECT_EQ(codec.WriteGenre(path, 255), 1);
  EXPECT_EQ(Tail(test::ReadFile(path))[127], 255);
  EXPECT_EQ(Read(path).szGenre, "Other");
  codec.WriteGenre(path, 256 + 17);
  EXPECT_EQ(Read(path).szGenre, "Rock");

  const Bytes before = test::ReadFile(path);
  EXPECT_EQ(codec.WriteGenre(path, -1), 0);
  EXPECT_EQ(test::ReadFile(path), before);
  // -1 does not even open the file.
  EXPECT_EQ(codec.WriteGenre(dir / "missing.mp3", -1), 0);
}

TEST_F(Id3v1Test, FieldWritersRefuseAFileWithoutTagAndLeaveItsAudioAlone) {
  const std::string path = dir / "plain.mp3";
  const Bytes audio = Audio(1000);
  test::WriteFile(path, audio);
  for (const auto& [name, operation] : kOperations) {
    if (std::string(name).rfind("Write", 0) != 0) continue;
    EXPECT_THROW(operation(codec, path), FileError) << name;
    EXPECT_EQ(test::ReadFile(path), audio) << name;
  }
}

TEST_F(Id3v1Test, CleanTagZeroesPaddingKeepingTrackAndGenre) {
  Bytes tag = test::Id3v1Tag({});
  Put(tag, 3, std::string("Title   ") + '\0' + "junk after the zero");
  Put(tag, 33, std::string(30, ' '));          // nothing but spaces
  Put(tag, 63, "Album \t\r\n");
  Put(tag, 93, "1999");                        // fills its field
  Put(tag, 97, "Comment \t");
  tag[126] = 42;
  tag[127] = 200;
  const std::string path = Song(tag);
  codec.CleanTag(path);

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
    codec.CleanTag(path);
    const Bytes cleaned = Tail(test::ReadFile(path));
    EXPECT_EQ(Text(cleaned, 97, 30), c.cleaned) << c.comment;
    EXPECT_EQ(cleaned[127], 17) << c.comment;
    EXPECT_EQ(Read(path).szComment, c.comment);
    EXPECT_EQ(Read(path).szTrack, "0");
  }
}

TEST_F(Id3v1Test, CleanTagLeavesFilesWithoutTagOrPaddingUnchanged) {
  const std::string plain = dir / "plain.mp3";
  test::WriteFile(plain, Audio(500));
  codec.CleanTag(plain);
  EXPECT_EQ(test::ReadFile(plain), Audio(500));

  Id3v1Fields shape;
  shape.title = "Clean";
  shape.track = 4;
  const std::string clean = Song(test::Id3v1Tag(shape));
  const Bytes before = test::ReadFile(clean);
  codec.CleanTag(clean);
  EXPECT_EQ(test::ReadFile(clean), before);
}

TEST_F(Id3v1Test, RemoveTagCutsOnlyATag) {
  const std::string tagged = Song(test::Id3v1Tag({}));
  EXPECT_EQ(codec.RemoveTag(tagged), 1);
  EXPECT_EQ(test::ReadFile(tagged), Audio(1000));
  EXPECT_EQ(codec.RemoveTag(tagged), 1);  // no tag any more: nothing to cut
  EXPECT_EQ(test::ReadFile(tagged), Audio(1000));
}

TEST_F(Id3v1Test, WritersMakeAReadOnlyFileWritable) {
  const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> changes = {
      {"AddEmptyTag", [this](const std::string& p) { codec.AddEmptyTag(p); }},
      {"WriteArtist", [this](const std::string& p) { codec.WriteArtist(p, "a"); }},
      {"WriteTrack", [this](const std::string& p) { codec.WriteTrack(p, 2); }},
      {"WriteGenre", [this](const std::string& p) { codec.WriteGenre(p, 2); }},
      {"CleanTag", [this](const std::string& p) { codec.CleanTag(p); }},
      {"RemoveTag", [this](const std::string& p) { codec.RemoveTag(p); }},
      {"MakeWritable", [this](const std::string& p) { EXPECT_EQ(codec.MakeWritable(p), 1); }},
  };
  for (const auto& [name, change] : changes) {
    const std::string path = Song(test::Id3v1Tag({}));
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    change(path);
    EXPECT_EQ(Mode(path), 0644u) << name;
  }
}

TEST_F(Id3v1Test, ExtensionGuardTakesMp3InAnyCaseOnly) {
  Id3v1Fields shape;
  shape.title = "Guarded";
  const Bytes tag = test::Id3v1Tag(shape);
  EXPECT_EQ(Read(Song(tag, "song.Mp3")).szTitle, "Guarded");
  const std::string upper = Song(tag, "SONG.MP3");
  codec.WriteTitle(upper, "Changed");
  EXPECT_EQ(Read(upper).szTitle, "Changed");

  for (const char* name : {"song.mp4", "song.mp3.bak", "mp3"}) {
    const std::string path = Song(tag, name);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const Bytes before = test::ReadFile(path);
    const ID3v1Values r = Read(path);
    EXPECT_EQ(r.bNoTag, 1) << name;
    EXPECT_EQ(r.szTitle, "") << name;
    EXPECT_EQ(codec.AddEmptyTag(path), 1);
    EXPECT_EQ(codec.WriteTitle(path, "x"), 1);
    EXPECT_EQ(codec.WriteComment(path, "x"), 1);
    EXPECT_EQ(codec.WriteTrack(path, 1), 1);
    EXPECT_EQ(codec.WriteGenre(path, 1), 1);
    EXPECT_EQ(codec.RemoveTag(path), 1);
    codec.CleanTag(path);
    EXPECT_EQ(test::ReadFile(path), before) << name;
    EXPECT_EQ(Mode(path), 0444u) << name;  // not even made writable
  }
}

}  // namespace
}  // namespace virelo
