// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "codecs/id3v1_file.h"
#include "codecs/id3v2.h"
#include "model/fill_record.h"
#include "platform/file_error.h"
#include "platform/file_system.h"
#include "support/mp3_builder.h"
#include "support/temp_dir.h"
#include "textcase/correct_tag_case.h"

namespace virelo {
namespace {

using test::Bytes;
using test::Id3v1Fields;
using test::Id3v2Frame;
using test::TempDir;

// The other fields keep their Id3v1Fields defaults: empty texts, track 0 and genre 12.
Id3v1Fields TitleOnly(const std::string& latin1Title) {
  Id3v1Fields shape;
  shape.title = latin1Title;
  return shape;
}

// Both helpers expect a file of at least 128 bytes whose ID3v1 tag, if any, is the last 128 bytes.
Bytes WithoutLast128(const Bytes& file) { return Bytes(file.begin(), file.end() - 128); }
Bytes Last128(const Bytes& file) { return Bytes(file.end() - 128, file.end()); }

// An old, exact modification time, so that any write shows.
constexpr timespec kOldTime{1000000000, 123456789};

void SetOldTime(const std::string& path) {
  // The access time is left as it is (UTIME_OMIT); only the modification time is set, to the
  // nanosecond.
  const timespec times[2] = {{0, UTIME_OMIT}, kOldTime};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Seconds and nanoseconds must both match, so even a write within the same second is noticed; a
// failed status read also fails the test.
bool HasOldTime(const std::string& path) {
  FileStatus status;
  EXPECT_EQ(GetFileStatus(path, status), 0);
  return status.modified.tv_sec == kOldTime.tv_sec && status.modified.tv_nsec == kOldTime.tv_nsec;
}

ID3v1Record ReadV1(const std::string& path) {
  ID3v1Record record;
  FillRecord(record, ID3v1File::Read(path));
  return record;
}

ID3v2Record ReadV2(const std::string& path) {
  ID3v2Record record;
  FillRecord(record, ReadID3v2(path));
  return record;
}

class CorrectTagCaseTest : public ::testing::Test {
 protected:
  // Always writes to the same "song.mp3", so each call replaces the previous file and loops can
  // reuse the path.
  std::string Song(const Bytes& bytes) {
    const std::string path = dir / "song.mp3";
    test::WriteFile(path, bytes);
    return path;
  }
  TempDir dir;
};

TEST_F(CorrectTagCaseTest, Id3v1TextFieldsAreCorrectedOthersStay) {
  const Bytes v2 = test::Id3v2Tag({{"TIT2", "the_beatles"}});
  const std::string path = Song(test::Concat(
      {v2, test::Frames(3),
       test::Id3v1Tag({"the_beatles", "MC HAMMER", "ub40 (live)", "1999", "x_y", 7, 17})}));
  const Bytes before = test::ReadFile(path);
  const ID3v1Record original = ReadV1(path);

  // With a last argument of false, the modification time is not restored.
  CorrectTagCase(path, original, CaseSettings{}, false);

  const ID3v1Record corrected = ReadV1(path);
  EXPECT_EQ(corrected.title, "The Beatles");
  EXPECT_EQ(corrected.artist, "MC Hammer");
  EXPECT_EQ(corrected.album, "UB40 (Live)");
  EXPECT_EQ(corrected.comment, "X Y");
  EXPECT_EQ(corrected.year, original.year);
  EXPECT_EQ(corrected.track, original.track);
  EXPECT_EQ(corrected.genre, original.genre);
  // Everything in front of the ID3v1 tag, the ID3v2 tag included, is as it was.
  EXPECT_EQ(WithoutLast128(test::ReadFile(path)), WithoutLast128(before));
}

// The title field is the nine bytes after "TAG". The small a with grave becomes its ISO-8859-1
// capital, while ÿ and µ stay as lower-case bytes.
TEST_F(CorrectTagCaseTest, Id3v1KeepsLettersWithoutLatin1Capital) {
  // "ÿ" and "µ" have capitals outside ISO-8859-1; they must not turn into "?".
  const std::string path = Song(test::Concat({test::Frames(2), test::Id3v1Tag(TitleOnly("\xff" "es \xb5s \xe0" "b"))}));
  CorrectTagCase(path, ReadV1(path), CaseSettings{}, false);
  const Bytes tag = Last128(test::ReadFile(path));
  EXPECT_EQ(std::string(tag.begin() + 3, tag.begin() + 12), "\xff" "es \xb5s \xc0" "b");
}

TEST_F(CorrectTagCaseTest, Id3v1TagIsAddedWhenMissing) {
  // Two frames with no ID3v1 tag: the correction appends a full 128-byte tag.
  const std::string path = Song(test::Frames(2));
  const auto size = test::ReadFile(path).size();
  CorrectTagCase(path, ReadV1(path), CaseSettings{}, false);
  EXPECT_EQ(test::ReadFile(path).size(), size + 128);
  EXPECT_EQ(ReadV1(path).noTag, 0);
}

TEST_F(CorrectTagCaseTest, KeepTimesRestoresTheModificationTime) {
  // Both settings of the flag are run, each on a freshly written file, for an ID3v1 and then an
  // ID3v2 correction. The time is reset before each one.
  for (bool keep : {true, false}) {
    const std::string path = Song(test::Concat({test::Id3v2Tag({{"TIT2", "abc"}}), test::Frames(2),
                                                test::Id3v1Tag(TitleOnly("abc"))}));
    SetOldTime(path);
    CorrectTagCase(path, ReadV1(path), CaseSettings{}, keep);
    EXPECT_EQ(HasOldTime(path), keep) << "ID3v1, keep " << keep;
    SetOldTime(path);
    CorrectTagCase(path, ReadV2(path), CaseSettings{}, keep);
    EXPECT_EQ(HasOldTime(path), keep) << "ID3v2, keep " << keep;
    // "abc" corrects to "Abc", which proves the ID3v2 tag was rewritten even when the time was
    // restored.
    EXPECT_EQ(ReadV2(path).title, "Abc");
  }
}

TEST_F(CorrectTagCaseTest, Id3v2FieldsAreCorrectedInOneEdit) {
  // Version 3 with 64 bytes of padding. COMM has an empty description before the "\x1f". TXXX is
  // left alone by the correction.
  const std::string path = Song(test::Concat(
      {test::Id3v2Tag({{"TIT2", "the_beatles"},
                       {"TPE1", "MC HAMMER feat. DJ jazzy jeff"},
                       {"TALB", "___"},
                       {"TYER", "1999"},
                       {"COMM", "\x1fhello_world"},
                       {"TRCK", "3/12"},
                       {"TCON", "rock"},
                       {"TXXX", "mine\x1fkeep_me"}},
                      3, 64),
       test::Frames(3), test::Id3v1Tag(TitleOnly("v1 title"))}));
  const Bytes v1Before = Last128(test::ReadFile(path));

  CorrectTagCase(path, ReadV2(path), CaseSettings{}, false);

  const ID3v2Record r = ReadV2(path);
  EXPECT_EQ(r.title, "The Beatles");
  EXPECT_EQ(r.artist, "MC Hammer feat. DJ Jazzy Jeff");
  // "___" corrects to an empty text, so the field stays as it was and is not cleared.
  EXPECT_EQ(r.album, "___");  // corrects to nothing: the field stays
  EXPECT_EQ(r.year, "1999");
  EXPECT_EQ(r.comment, "Hello World");
  EXPECT_EQ(r.track, "3/12");
  EXPECT_EQ(r.genre, "Rock");
  // The ID3v1 tag at the end keeps its bytes, so an ID3v2 correction does not touch it.
  EXPECT_EQ(Last128(test::ReadFile(path)), v1Before);
  // A frame the correction does not handle survives.
  const Bytes after = test::ReadFile(path);
  const std::string text(after.begin(), after.end());
  // The TXXX text fits ISO-8859-1, so the builder stores it as plain bytes and a raw search of the
  // file finds it.
  EXPECT_NE(text.find("keep_me"), std::string::npos);
}

// Version 4, so the builder stores these non-Latin texts as UTF-8.
TEST_F(CorrectTagCaseTest, Id3v2UnicodeTexts) {
  const std::string path = Song(test::Concat(
      {test::Id3v2Tag({{"TIT2", "élan vital"}, {"TPE1", "ΟΔΟΣ ΣΟΦΙΑΣ"}, {"TALB", "москва-ЦЕНТР"}}, 4),
       test::Frames(2)}));
  CorrectTagCase(path, ReadV2(path), CaseSettings{}, false);
  const ID3v2Record r = ReadV2(path);
  EXPECT_EQ(r.title, "Élan Vital");
  EXPECT_EQ(r.artist, "Οδος Σοφιας");
  EXPECT_EQ(r.album, "Москва-Центр");
}

TEST_F(CorrectTagCaseTest, Id3v2WithNothingToCorrectIsNotWritten) {
  // The first song's tag is already clean; the second has no ID3v2 tag at all. In both cases the
  // bytes and the time stay as they were, so no tag is added, unlike the ID3v1 case.
  for (const Bytes& song : {test::Concat({test::Id3v2Tag({{"TIT2", "The Best"}, {"TRCK", "3"}}), test::Frames(2)}),
                            test::Frames(2)}) {
    const std::string path = Song(song);
    SetOldTime(path);
    CorrectTagCase(path, ReadV2(path), CaseSettings{}, false);
    EXPECT_EQ(test::ReadFile(path), song);
    EXPECT_TRUE(HasOldTime(path));
  }
}

// Both overloads throw FileError for a missing file, even with empty records.
TEST_F(CorrectTagCaseTest, MissingFileIsAFileError) {
  EXPECT_THROW(CorrectTagCase(dir / "gone.mp3", ID3v1Record{}, CaseSettings{}, false), FileError);
  EXPECT_THROW(CorrectTagCase(dir / "gone.mp3", ID3v2Record{}, CaseSettings{}, false), FileError);
}

}  // namespace
}  // namespace virelo
