// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <dirent.h>
#include <string>
#include <vector>

#include "codecs/id3v2.h"
#include "platform/file_error.h"
#include "platform/file_refused.h"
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
using test::Id3v2Tag;
using test::Id3v2TagOfFrames;
using test::TextBytes;

// Four audio frames used as the body of every test file.
const Bytes kAudio = test::Frames(4);
// This ID3v1 tag is placed behind the audio in many tests, so that they can check the trailing
// tags survive an edit byte for byte.
const Bytes kId3v1 = test::Id3v1Tag({"V1 Title", "V1 Artist", "V1 Album", "2001", "V1 comment", 3, 17});

// The ID3v2 header stores the tag size as four 7-bit groups after the 10-byte header; bytes 00 00
// 02 01, for example, give (2 << 7) | 1 = 257, for a tag of 267 bytes in all, and a file that does
// not start with "ID3" gives 0.
std::size_t TagSizeOf(const Bytes& file) {
  if (file.size() < 10 || file[0] != 'I' || file[1] != 'D' || file[2] != '3') return 0;
  return 10 + ((file[6] << 21) | (file[7] << 14) | (file[8] << 7) | file[9]);
}

// The bytes behind the ID3v2 tag: the audio and any tags at the end.
Bytes AfterTag(const Bytes& file) { return Bytes(file.begin() + static_cast<std::ptrdiff_t>(TagSizeOf(file)), file.end()); }

// Each call opens a new edit, so the value is read from the file as it now stands on disk.
std::string Field(const std::string& path, ID3v2Field field) { return ID3v2TagEdit(path).GetField(field); }

// A single edit sets one field and writes it, and the edit is gone once the function returns.
void Write(const std::string& path, ID3v2Field field, const std::string& text) {
  ID3v2TagEdit edit(path);
  edit.SetID3v2Field(field, text);
  edit.Update();
}

// Returns the sorted names of the folder's entries without "." and ".."; the tests use it to show
// that no temporary file is left behind, and it gives an empty list when the folder cannot be
// opened.
std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// What mutagen's mid3v2 lists for a file, or nothing when it is not installed.
std::string Mid3v2List(const std::string& path) {
  const char* tool = "/usr/bin/mid3v2";
  if (access(tool, X_OK) != 0) return {};
  // PYTHONIOENCODING makes the tool print UTF-8, so that non-ASCII titles can be compared, and
  // 2>&1 puts its error messages into the same output.
  return test::ShellOutput(std::string("PYTHONIOENCODING=utf-8 ") + tool + " --list '" + path + "' 2>&1");
}

TEST(ID3v2Edit, TitleOnAFileWithoutTagCreatesAnID3v23TagInFront) {
  test::TempDir dir;
  const std::string path = dir / "a.mp3";
  test::WriteFile(path, Concat({kAudio, kId3v1}));
  ID3v2TagEdit edit(path);
  EXPECT_FALSE(edit.HasTag());
  edit.SetID3v2Field(ID3v2Field::Title, "New");
  edit.Update();
  EXPECT_TRUE(edit.HasTag());
  const Bytes after = test::ReadFile(path);
  // Byte 3 of the header is the major version, so the new tag is ID3v2.3.
  EXPECT_EQ(after[3], 3);
  // Everything behind the new tag is exactly the old file, so the tag was put in front and the
  // ID3v1 tag was left alone.
  EXPECT_EQ(AfterTag(after), Concat({kAudio, kId3v1}));
  EXPECT_EQ(Field(path, ID3v2Field::Title), "New");
}

TEST(ID3v2Edit, EmptyTextOnAFileWithoutTagWritesNothing) {
  test::TempDir dir;
  const std::string path = dir / "a.mp3";
  test::WriteFile(path, kAudio);
  Write(path, ID3v2Field::Comment, "");
  // No tag and an empty value: the file is left byte for byte as it was.
  EXPECT_EQ(test::ReadFile(path), kAudio);
}

// A new artist replaces "TPE1" alone: the album artist, the performer refinement and the
// composer are other people's data. Clearing the artist removes all four, so that the
// field (read from the first of them) reads empty.
TEST(ID3v2Edit, ANewArtistReplacesTPE1AndClearingRemovesEveryArtistFrame) {
  test::TempDir dir;
  const std::string path = dir / "a.mp3";
  // The leading 0 in each frame body is the text encoding byte, ISO-8859-1.
  const Bytes others = Concat({Id3v2RawFrame("TPE2", Concat({{0}, TextBytes("Band")}), 3),
                               Id3v2RawFrame("TCOM", Concat({{0}, TextBytes("Composer")}), 3),
                               Id3v2RawFrame("TPE3", Concat({{0}, TextBytes("Conductor")}), 3)});
  test::WriteFile(path, Concat({Id3v2TagOfFrames({Id3v2RawFrame("TPE1", Concat({{0}, TextBytes("Old")}), 3), others}, 3),
                                kAudio}));
  EXPECT_EQ(Field(path, ID3v2Field::Artist), "Old");
  Write(path, ID3v2Field::Artist, "X");
  // The other three frames are still present byte for byte after the artist is replaced.
  EXPECT_TRUE(Contains(test::ReadFile(path), others));
  EXPECT_FALSE(Contains(test::ReadFile(path), TextBytes("Old")));
  EXPECT_EQ(Field(path, ID3v2Field::Artist), "X");

  Write(path, ID3v2Field::Artist, "");
  const Bytes cleared = test::ReadFile(path);
  // Each frame ID is searched for as raw text anywhere in the file, so none of the four frames may
  // remain.
  for (const char* gone : {"TPE1", "TPE2", "TCOM", "TPE3"}) EXPECT_FALSE(Contains(cleared, TextBytes(gone))) << gone;
  EXPECT_EQ(Field(path, ID3v2Field::Artist), "");
}

Bytes CommentFrame(const std::string& description, const std::string& text) {
  // The three-byte language is followed directly by the description, so an empty description
  // leaves "eng" next to its 0 terminator.
  return Id3v2RawFrame("COMM", Concat({{0}, TextBytes("eng" + description), {0}, TextBytes(text)}), 3);
}

TEST(ID3v2Edit, CommentRemovalForms) {
  test::TempDir dir;
  const std::string path = dir / "a.mp3";
  const Bytes tag = Id3v2TagOfFrames({CommentFrame("", "plain"), CommentFrame("Described", "kept")}, 3);
  test::WriteFile(path, Concat({tag, kAudio}));

  Write(path, ID3v2Field::Comment, "");  // the page's empty comment: only the undescribed one goes
  EXPECT_FALSE(Contains(test::ReadFile(path), TextBytes("plain")));
  // The described comment stays and becomes the value of the field.
  EXPECT_EQ(Field(path, ID3v2Field::Comment), "kept");

  test::WriteFile(path, Concat({tag, kAudio}));
  {
    ID3v2TagEdit edit(path);
    // With true, every COMM frame goes, the described one included, as the check for "COMM" below
    // shows; the title set in the same edit is still written.
    edit.RemoveID3v2Comments(true);
    edit.SetID3v2Field(ID3v2Field::Title, "T");
    edit.Update();
  }
  const Bytes after = test::ReadFile(path);
  EXPECT_FALSE(Contains(after, TextBytes("COMM")));
  EXPECT_EQ(Field(path, ID3v2Field::Title), "T");
}

TEST(ID3v2Edit, CommentAndLyricsAreWrittenUndescribedInLanguageXXX) {
  test::TempDir dir;
  const std::string path = dir / "a.mp3";
  test::WriteFile(path, Concat({Id3v2TagOfFrames({CommentFrame("Described", "kept")}, 3), kAudio}));
  {
    ID3v2TagEdit edit(path);
    edit.SetID3v2Field(ID3v2Field::Comment, "note");
    edit.SetID3v2Field(ID3v2Field::Lyrics, "la la");
    edit.Update();
  }
  const Bytes after = test::ReadFile(path);
  // encoding, language, empty description's terminator, text
  EXPECT_TRUE(Contains(after, Concat({{0}, TextBytes("XXX"), {0}, TextBytes("note")})));
  // The lyrics frame gets the same layout as the comment: language "XXX" and an empty description.
  EXPECT_TRUE(Contains(after, Concat({{0}, TextBytes("XXX"), {0}, TextBytes("la la")})));
  EXPECT_TRUE(Contains(after, TextBytes("kept")));
  EXPECT_EQ(ReadID3v2Lyrics(path), "la la");
  ID3v2TagEdit edit(path);
  // Removing the lyrics leaves the comment written in the same earlier edit in place.
  edit.RemoveID3v2Lyrics();
  edit.Update();
  EXPECT_EQ(ReadID3v2Lyrics(path), "");
  EXPECT_EQ(Field(path, ID3v2Field::Comment), "note");
}

// Texts go in unchanged and come back unchanged; the encoding is the narrowest that holds
// them, and another program reads the same text.
TEST(ID3v2Edit, TextsRoundTripInEveryEncoding) {
  struct Case {
    const char* text;
    int version;
    // In ID3v2, 0 is ISO-8859-1, 1 is UTF-16 with a byte order mark, and 3 is UTF-8, which only
    // v2.4 allows; text beyond Latin-1 therefore gets 1 in v2.3 and 3 in v2.4.
    std::uint8_t encoding;  // expected encoding byte of the written frame
  };
  const std::vector<Case> cases = {
      {"Plain title", 3, 0}, {"Café déjà vu", 3, 0}, {"Café déjà vu", 4, 0},
      {"Zażółć 日本語 😀", 3, 1}, {"Zażółć 日本語 😀", 4, 3},
  };
  test::TempDir dir;
  const std::string path = dir / "a.mp3";
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " v2." + std::to_string(c.version));
    test::WriteFile(path, Concat({Id3v2Tag({{"TALB", "Album"}}, c.version), kAudio}));
    Write(path, ID3v2Field::Title, c.text);
    EXPECT_EQ(Field(path, ID3v2Field::Title), c.text);
    const ID3v2Values record = ReadID3v2(path);
    EXPECT_EQ(record.title, c.text);
    const Bytes after = test::ReadFile(path);
    EXPECT_EQ(after[3], c.version);
    const Bytes id = TextBytes("TIT2");
    const auto at = std::search(after.begin(), after.end(), id.begin(), id.end());
    ASSERT_NE(at, after.end());
    // A frame header is 10 bytes (ID, size, flags), so the first byte of the body, the encoding
    // byte, sits 10 bytes after the ID.
    EXPECT_EQ(*(at + 10), c.encoding);
    const std::string listed = Mid3v2List(path);
    // The skip returns from the whole test, so once mid3v2 turns out to be missing, the remaining
    // cases are not run; the checks of the current case have already been made.
    if (listed.empty()) GTEST_SKIP() << "mid3v2 is not installed";
    EXPECT_NE(listed.find(std::string("TIT2=") + c.text + "\n"), std::string::npos) << listed;
    // The untouched TALB frame is still read correctly by the other program.
    EXPECT_NE(listed.find("TALB=Album\n"), std::string::npos) << listed;
  }
}

TEST(ID3v2Edit, TagKeepsItsVersion) {
  struct Case {
    const char* name;
    Bytes tag;
    std::uint8_t expected;
  };
  // ID3v2.2 uses three-letter frame IDs; the update writes the tag as v2.3, with TT2 and TYE
  // carried over into four-letter frames.
  const Bytes v22 = Id3v2TagOfFrames({Id3v2RawFrame("TT2", Concat({{0}, TextBytes("Old")}), 2),
                                      Id3v2RawFrame("TYE", Concat({{0}, TextBytes("1987")}), 2)}, 2);
  const std::vector<Case> cases = {
      {"v2.3", Id3v2Tag({{"TALB", "A"}}, 3), 3},
      {"v2.4", Id3v2Tag({{"TALB", "A"}}, 4), 4},
      {"v2.2 becomes v2.3", v22, 3},
  };
  test::TempDir dir;
  const std::string path = dir / "a.mp3";
  // The path is reused for each case, so after the loop it holds the converted v2.2 file.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::WriteFile(path, Concat({c.tag, kAudio}));
    Write(path, ID3v2Field::Album, "Longer album name than before");
    EXPECT_EQ(test::ReadFile(path)[3], c.expected);
    EXPECT_EQ(Field(path, ID3v2Field::Album), "Longer album name than before");
  }
  // The title and year come from the v2.2 frames and survived the conversion, and the year now
  // sits in a TYER frame.
  EXPECT_EQ(Field(path, ID3v2Field::Title), "Old");
  EXPECT_EQ(Field(path, ID3v2Field::Year), "1987");
  EXPECT_TRUE(Contains(test::ReadFile(path), TextBytes("TYER")));
}

TEST(ID3v2Edit, YearGoesIntoTheFrameOfTheTagsVersion) {
  test::TempDir dir;
  const std::string path = dir / "a.mp3";
  // A v2.4 tag keeps its year in TDRC, and free text such as "1999 live" is stored just as it was
  // typed.
  test::WriteFile(path, Concat({Id3v2Tag({{"TDRC", "2001-05-03"}}, 4), kAudio}));
  Write(path, ID3v2Field::Year, "1999 live");
  EXPECT_TRUE(Contains(test::ReadFile(path), TextBytes("TDRC")));
  EXPECT_EQ(Field(path, ID3v2Field::Year), "1999 live");

  // The same text in a v2.3 tag goes into TYER, and no TDRC frame is added.
  test::WriteFile(path, Concat({Id3v2Tag({{"TYER", "2001"}}, 3), kAudio}));
  Write(path, ID3v2Field::Year, "1999 live");
  const Bytes after = test::ReadFile(path);
  EXPECT_TRUE(Contains(after, TextBytes("TYER")));
  EXPECT_FALSE(Contains(after, TextBytes("TDRC")));
  EXPECT_EQ(Field(path, ID3v2Field::Year), "1999 live");
}

TEST(ID3v2Edit, GenreAndTrackAreStoredAsTyped) {
  test::TempDir dir;
  const std::string path = dir / "a.mp3";
  for (const int version : {3, 4}) {
    for (const char* genre : {"(17)", "17", "Rock", "(17)Rock"}) {
      SCOPED_TRACE(std::string(genre) + " v2." + std::to_string(version));
      test::WriteFile(path, Concat({Id3v2Tag({{"TIT2", "T"}}, version), kAudio}));
      {
        ID3v2TagEdit edit(path);
        edit.SetID3v2Field(ID3v2Field::Genre, genre);
        edit.SetID3v2Field(ID3v2Field::Track, "3/12");
        edit.Update();
      }
      // Encoding byte 0 immediately followed by the genre shows that the text was stored
      // unchanged, with no number looked up or added.
      EXPECT_TRUE(Contains(test::ReadFile(path), Concat({{0}, TextBytes(genre)})));
      EXPECT_EQ(Field(path, ID3v2Field::Genre), genre);
      EXPECT_EQ(Field(path, ID3v2Field::Track), "3/12");
    }
  }
}

// Frames the program does not handle come through an edit unchanged, byte for byte.
TEST(ID3v2Edit, OtherFramesSurviveAnEdit) {
  // Arbitrary binary bytes, zeros included, that must pass through the edit untouched.
  const Bytes picture = {0x89, 'P', 'N', 'G', 0, 1, 2, 3, 0xFF, 0xFE};
  for (const int version : {3, 4}) {
    SCOPED_TRACE(version);
    auto frame = [version](const char* id, const Bytes& content) { return Id3v2RawFrame(id, content, version); };
    const std::vector<Bytes> kept = {
        frame("TXXX", Concat({{0}, TextBytes("MusicBrainz Album Id"), {0}, TextBytes("1234")})),
        frame("APIC", Concat({{0}, TextBytes("image/png"), {0, 3}, TextBytes("cover"), {0}, picture})),
        frame("COMM", Concat({{0}, TextBytes("engShort"), {0}, TextBytes("described")})),
        frame("TCON", Concat({{0}, TextBytes("(17)")})),
        frame("PRIV", Concat({TextBytes("owner"), {0}, {1, 2, 3}})),
        frame(version == 3 ? "TYER" : "TDRC", Concat({{0}, TextBytes("1999")})),
    };
    std::vector<Bytes> frames = kept;
    // These three frames exist only in v2.3 and must be kept there as well.
    if (version == 3) {
      frames.push_back(frame("TDAT", Concat({{0}, TextBytes("0305")})));
      frames.push_back(frame("TIME", Concat({{0}, TextBytes("1200")})));
      frames.push_back(frame("RVAD", {0x03, 0x10, 0, 5, 0, 5, 0, 0, 0, 0}));
    }
    // TIT2 comes last, so that the check below can skip exactly the frame the edit replaces.
    frames.push_back(frame("TIT2", Concat({{0}, TextBytes("Old")})));
    test::TempDir dir;
    const std::string path = dir / "a.mp3";
    test::WriteFile(path, Concat({Id3v2TagOfFrames(frames, version, 16), kAudio, kId3v1}));
    Write(path, ID3v2Field::Title, "A new and much longer title");
    const Bytes after = test::ReadFile(path);
    // `i + 1 < frames.size()` leaves out the last frame, TIT2, and checks all the others byte for
    // byte.
    for (std::size_t i = 0; i + 1 < frames.size(); ++i) EXPECT_TRUE(Contains(after, frames[i])) << "frame " << i;
    EXPECT_EQ(AfterTag(after), Concat({kAudio, kId3v1}));
    const ID3v2Values record = ReadID3v2(path);
    EXPECT_EQ(record.genre, "(17)");
    EXPECT_EQ(record.year, "1999");
    EXPECT_EQ(record.comment, "described");
    // 0 here shows that the APIC frame was still found after the edit.
    EXPECT_EQ(record.noPicture, 0);
  }
}

TEST(ID3v2Edit, AFittingTagIsWrittenInPlace) {
  test::TempDir dir;
  const std::string path = dir / "a.mp3";
  // The tag has enough spare room for the longer title to fit without growing.
  const Bytes original = Concat({Id3v2Tag({{"TIT2", "Old"}, {"TALB", "Album"}}, 4, 500), kAudio, kId3v1});
  test::WriteFile(path, original);
  struct stat before {};
  ASSERT_EQ(stat(path.c_str(), &before), 0);
  Write(path, ID3v2Field::Title, "A somewhat longer title");
  const Bytes after = test::ReadFile(path);
  struct stat now {};
  ASSERT_EQ(stat(path.c_str(), &now), 0);
  // The same inode shows that the file was overwritten where it was, not replaced.
  EXPECT_EQ(now.st_ino, before.st_ino);  // the same file, not a replacement
  EXPECT_EQ(after.size(), original.size());
  // The tag keeps its size, so the audio and the ID3v1 tag stay at the same offsets.
  EXPECT_EQ(TagSizeOf(after), TagSizeOf(original));
  EXPECT_EQ(AfterTag(after), Concat({kAudio, kId3v1}));
  EXPECT_EQ(Field(path, ID3v2Field::Title), "A somewhat longer title");
  EXPECT_EQ(Field(path, ID3v2Field::Album), "Album");
}

TEST(ID3v2Edit, ATagThatDoesNotFitIsWrittenThroughACopy) {
  test::TempDir dir;
  const std::string path = dir / "a.mp3";
  test::WriteFile(path, Concat({Id3v2Tag({{"TIT2", "Old"}}, 3), kAudio, kId3v1}));
  // An unusual mode, so the check below can show that the rewritten file took over the old file's
  // permissions.
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  Write(path, ID3v2Field::Title, std::string(300, 'x'));
  const Bytes after = test::ReadFile(path);
  EXPECT_GT(TagSizeOf(after), 300u);
  EXPECT_EQ(AfterTag(after), Concat({kAudio, kId3v1}));
  EXPECT_EQ(Field(path, ID3v2Field::Title), std::string(300, 'x'));
  struct stat now {};
  ASSERT_EQ(stat(path.c_str(), &now), 0);
  EXPECT_EQ(now.st_mode & 07777, 0640u);
  // The copy took the file's name, and no temporary file was left behind.
  EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"a.mp3"});
}

TEST(ID3v2Edit, RemovingTheLastFrameRemovesTheTag) {
  test::TempDir dir;
  const std::string path = dir / "a.mp3";
  test::WriteFile(path, Concat({Id3v2Tag({{"TIT2", "Only"}}, 4, 100), kAudio, kId3v1}));
  ID3v2TagEdit edit(path);
  edit.SetID3v2Field(ID3v2Field::Title, "");
  edit.Update();
  EXPECT_FALSE(edit.HasTag());
  // Once its only frame is cleared, the whole tag is removed and the file begins with the audio.
  EXPECT_EQ(test::ReadFile(path), Concat({kAudio, kId3v1}));
}

// A single edit is reused: the 2000-byte artist makes the tag grow, and the following Update has
// to work on the file as that rewrite left it.
TEST(ID3v2Edit, OneEditCanBeUpdatedAfterEachChange) {
  test::TempDir dir;
  const std::string path = dir / "a.mp3";
  test::WriteFile(path, kAudio);
  ID3v2TagEdit edit(path);
  edit.SetID3v2Field(ID3v2Field::Title, "T");
  edit.Update();
  edit.SetID3v2Field(ID3v2Field::Artist, std::string(2000, 'a'));
  edit.Update();
  edit.SetID3v2Field(ID3v2Field::Album, "B");
  edit.Update();
  const Bytes after = test::ReadFile(path);
  EXPECT_EQ(AfterTag(after), kAudio);
  EXPECT_EQ(Field(path, ID3v2Field::Title), "T");
  EXPECT_EQ(Field(path, ID3v2Field::Artist), std::string(2000, 'a'));
  EXPECT_EQ(Field(path, ID3v2Field::Album), "B");
}

// A file whose copy cannot be completed stays as it was, and no temporary file is left.
TEST(ID3v2Edit, FailedRewriteLeavesTheFileUnchanged) {
  test::TempDir dir;
  const std::string path = dir / "a.mp3";
  const Bytes original = Concat({Id3v2Tag({{"TIT2", "Old"}}, 3), test::Frames(40), kId3v1});
  test::WriteFile(path, original);
  ID3v2TagEdit edit(path);
  edit.SetID3v2Field(ID3v2Field::Title, std::string(500, 'x'));

  // Files may not grow beyond the original's size: the copy, which is larger, fails half-way.
  struct rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct rlimit limited = saved;
  limited.rlim_cur = original.size();
  // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the test
  // process; the signal is set up before the limit takes effect.
  const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  EXPECT_THROW(edit.Update(), FileError);
  // The limit and the handler are restored before the file is read, so the checks run without
  // them.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(test::ReadFile(path), original);
  EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"a.mp3"});
}

TEST(ID3v2Edit, ReadOnlyFolderLeavesTheFileUnchanged) {
  test::TempDir dir;
  const std::string folder = dir / "ro";
  test::MakeFolder(folder);
  const std::string path = folder + "/a.mp3";
  const Bytes original = Concat({Id3v2Tag({{"TIT2", "Old"}}, 3), kAudio});
  test::WriteFile(path, original);
  ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
  // A user who can still write into the folder despite 0555, such as root, cannot show the
  // failure, so the test is skipped after the mode is restored.
  if (access(folder.c_str(), W_OK) == 0) {
    chmod(folder.c_str(), 0755);
    GTEST_SKIP() << "this user may write into read-only folders";
  }
  ID3v2TagEdit edit(path);
  edit.SetID3v2Field(ID3v2Field::Title, std::string(500, 'x'));
  EXPECT_THROW(edit.Update(), FileError);
  // Write permission is restored before the file is read and the folder listed.
  chmod(folder.c_str(), 0755);
  EXPECT_EQ(test::ReadFile(path), original);
  EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"a.mp3"});
}

TEST(ID3v2Edit, ErrorsAreReported) {
  test::TempDir dir;
  EXPECT_THROW(ID3v2TagEdit(dir / "missing.mp3"), FileError);
  const std::string path = dir / "v5.mp3";
  // Header "ID3", major version 5, revision 0, flags 0, and a size of 0 0 0 4, meaning a 4-byte
  // body, "ABCD".
  const Bytes unknown = Concat({Bytes{'I', 'D', '3', 5, 0, 0, 0, 0, 0, 4}, TextBytes("ABCD"), kAudio});
  test::WriteFile(path, unknown);
  // Braces make this a temporary; written with parentheses, the statement would declare a new
  // variable named `path`.
  EXPECT_THROW(ID3v2TagEdit{path}, ID3v2Error);
  // Rejecting the unknown version leaves the file untouched.
  EXPECT_EQ(test::ReadFile(path), unknown);
}

// The descriptor caches the tag it was read from; the update must still see a tag that
// another program changed since, and leave that program's file alone.
TEST(ID3v2Edit, ATagChangedByAnotherProgramSinceTheReadIsNotOverwritten) {
  test::TempDir dir;
  const std::string path = dir / "a.mp3";
  test::WriteFile(path, Concat({Id3v2Tag({{"TIT2", "Old"}}, 3, 512), kAudio}));
  ID3v2TagEdit edit(path);
  edit.SetID3v2Field(ID3v2Field::Title, "Mine");
  // Another tag size in place of the one the edit was opened on.
  const Bytes theirs = Concat({Id3v2Tag({{"TIT2", "Theirs"}}, 3, 2048), kAudio});
  test::WriteFile(path, theirs);
  // The update finds that the tag changed since the read and refuses, without writing anything.
  EXPECT_THROW(edit.Update(), FileRefused);
  EXPECT_EQ(test::ReadFile(path), theirs);
}

// An edit through a borrowed file leaves it open and showing the new tag, after a write in
// place and after a rewrite through a copy, which leaves the copy now in the file's place
// in it; the next edit through it changes that new file.
TEST(ID3v2Edit, ABorrowedFileShowsTheFileTheNameLeadsToAfterEachEdit) {
  test::TempDir dir;
  const std::string path = dir / "a.mp3";
  test::WriteFile(path, Concat({Id3v2Tag({{"TIT2", "Old"}}, 3, 64), kAudio, kId3v1}));
  // The file is opened here and lent to each edit below, so it stays open after every edit ends.
  File file = File::openForEdit(path);
  {
    ID3v2TagEdit edit(file);
    // A short title fits the existing tag, so this edit writes in place.
    edit.SetID3v2Field(ID3v2Field::Title, "Fits");
    edit.Update();
  }
  ASSERT_TRUE(file.isOpen());
  EXPECT_EQ(ReadID3v2ForRefresh(file).title, "Fits");
  // The borrowed file's size matches the file the name now leads to.
  EXPECT_EQ(file.size(), static_cast<std::int64_t>(test::ReadFile(path).size()));
  {
    ID3v2TagEdit edit(file);
    // 200 bytes do not fit the tag, so this edit rewrites through a copy, and the borrowed file
    // then shows the copy.
    edit.SetID3v2Field(ID3v2Field::Album, std::string(200, 'a'));
    edit.Update();
  }
  ASSERT_TRUE(file.isOpen());
  EXPECT_EQ(file.size(), static_cast<std::int64_t>(test::ReadFile(path).size()));
  EXPECT_EQ(ReadID3v2ForRefresh(file).album, std::string(200, 'a'));
  {
    ID3v2TagEdit edit(file);
    // A new edit through the same file reads the album that the rewrite left.
    EXPECT_EQ(edit.GetField(ID3v2Field::Album), std::string(200, 'a'));
    edit.SetID3v2Field(ID3v2Field::Artist, "Artist");
    edit.Update();
  }
  ASSERT_TRUE(file.isOpen());
  const Bytes written = test::ReadFile(path);
  EXPECT_EQ(file.size(), static_cast<std::int64_t>(written.size()));
  const ID3v2Values values = ReadID3v2ForRefresh(file);
  EXPECT_EQ(values.title, "Fits");
  EXPECT_EQ(values.artist, "Artist");
  // After three edits, the title from the first one is still there, and the audio and ID3v1 tag
  // behind the tag are unchanged.
  EXPECT_EQ(AfterTag(written), Concat({kAudio, kId3v1}));
}

}  // namespace
}  // namespace virelo
