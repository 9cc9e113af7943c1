// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "codecs/id3v1_file.h"
#include "codecs/id3v2.h"
#include "operations/export_list.h"
#include "operations/list_rows.h"
#include "operations/lyrics_tagging.h"
#include "operations/write_tags.h"
#include "ops_fixture.h"
#include "support/child_process.h"
#include "support/mp3_builder.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::Bytes;
using test::OpsHarness;

// Both files get the same lyrics. a.mp3 replaces an existing lyrics frame, and b.mp3 has no ID3v2
// tag yet and only an ID3v1 tag at its end, so one batch covers both the replace path and the
// create path.
TEST(TagLyrics, WritesTheSameTextWithoutTrailingBlankLinesIntoEveryFile) {
  test::TempDir dir;
  const Bytes v1 = test::Id3v1TagWithTitle("v1");
  test::WriteFile(dir / "a.mp3", test::Concat({test::Id3v2Tag({{"USLT", "\x1fold a"}}), test::Frames(3)}));
  test::WriteFile(dir / "b.mp3", test::Concat({test::Frames(3), v1}));
  OpsHarness h({dir / "a.mp3", dir / "b.mp3"});
  h.ctx.currentTab = Tab::lyrics;
  h.SelectAll();
  // Trailing spaces, tabs, CRs and LFs are cut, but the blank line inside is kept. "line two
  // \r\n\r\n \t\r\n" loses everything after "line two", so the stored text is "line
  // one\r\n\r\nline two".
  h.ctx.editor.lyrics = "line one\r\n\r\nline two \r\n\r\n \t\r\n";
  const BatchOutcome outcome = WriteTags(h.ctx);
  EXPECT_EQ(outcome.failed(), 0);
  // Both files count as done, and the status line names the lyrics operation.
  EXPECT_EQ(h.ctx.progress.statusLine, "Status: Tagged Lyrics 2 of 2 Files");
  for (const char* name : {"a.mp3", "b.mp3"}) {
    EXPECT_EQ(ReadID3v2Lyrics(dir / name), "line one\r\n\r\nline two") << name;
  }
  // b had no ID3v2 tag: it now holds only the lyrics, and its ID3v1.1 tag is unchanged.
  const ID3v2Values record = ReadID3v2(dir / "b.mp3");
  // noTag 0 means the new ID3v2 tag is found, and the empty title shows that no other frame was
  // copied into it.
  EXPECT_EQ(record.noTag, 0);
  EXPECT_EQ(record.title, "");
  const Bytes b = test::ReadFile(dir / "b.mp3");
  // The last 128 bytes are compared with the ID3v1 tag built above, so writing the ID3v2 tag at
  // the front left the file's end alone.
  EXPECT_TRUE(std::equal(v1.begin(), v1.end(), b.end() - 128));
  // The workspace record is read again after the write, so the lists show the new lyrics without a
  // reload.
  EXPECT_EQ(h.ws.id3v2Records[1].noLyrics, 0);
}

// Text that is nothing but line ends and spaces trims to "", and an empty result removes the
// lyrics frame instead of storing an empty one.
TEST(TagLyrics, BlankTextRemovesTheLyrics) {
  test::TempDir dir;
  test::WriteFile(dir / "a.mp3",
                  test::Concat({test::Id3v2Tag({{"USLT", "\x1fold"}, {"TIT2", "t"}}), test::Frames(3)}));
  OpsHarness h({dir / "a.mp3"});
  // Before the write, the loaded record must see the lyrics, or the change of noLyrics below would
  // prove nothing.
  ASSERT_EQ(h.ws.id3v2Records[0].noLyrics, 0);
  h.ctx.currentTab = Tab::lyrics;
  h.SelectAll();
  h.ctx.editor.lyrics = "\r\n\r\n  \r\n";
  WriteTags(h.ctx);
  EXPECT_EQ(ReadID3v2Lyrics(dir / "a.mp3"), "");
  // The record is refreshed, and the title frame of the same tag survives the removal.
  EXPECT_EQ(h.ws.id3v2Records[0].noLyrics, 1);
  EXPECT_EQ(h.ws.id3v2Records[0].title, "t");
}

// RowLyrics reads the lyrics from the file behind a row. It gives "" for a file without a tag and
// for a row outside the list.
TEST(TagLyrics, RowLyricsReadsTheFileOfAnID3v2ListRow) {
  test::TempDir dir;
  test::WriteFile(dir / "a.mp3", test::Concat({test::Id3v2Tag({{"USLT", "\x1fone\r\ntwo"}}), test::Frames(3)}));
  test::WriteFile(dir / "b.mp3", test::Frames(3));
  OpsHarness h({dir / "a.mp3", dir / "b.mp3"});
  // Rows are looked up by path, so the test does not rely on the order of the ID3v2 list.
  const int a = FindRowByPath(h.ws, ListKind::v2, dir / "a.mp3");
  const int b = FindRowByPath(h.ws, ListKind::v2, dir / "b.mp3");
  EXPECT_EQ(RowLyrics(h.ws, a), "one\r\ntwo");
  EXPECT_EQ(RowLyrics(h.ws, b), "");
  // With two files the valid rows are 0 and 1, so -1 and 2 are both out of range.
  for (int row : {-1, 2}) EXPECT_EQ(RowLyrics(h.ws, row), "") << row;
}

TEST(TagLyrics, TrailingWhiteSpaceRule) {
  // Only the end is trimmed: the leading space survives, and a string of nothing but white space
  // becomes empty.
  EXPECT_EQ(WithoutTrailingWhiteSpace(" a \t\r\n"), " a");
  EXPECT_EQ(WithoutTrailingWhiteSpace("\r\n \t"), "");
  EXPECT_EQ(WithoutTrailingWhiteSpace(""), "");
}

TEST(TagLyrics, EveryLineEndBecomesCrLf) {
  // Each pair is input and expected output. A CR LF pair counts as one line end; any lone CR or LF
  // becomes CR LF.
  const std::pair<const char*, const char*> cases[] = {
      {"a\nb", "a\r\nb"},
      {"a\r\nb", "a\r\nb"},
      {"a\rb", "a\r\nb"},
      {"a\n\nb", "a\r\n\r\nb"},
      {"a\r\rb", "a\r\n\r\nb"},            // two lone CRs are two line ends
      {"a\n\rb", "a\r\n\r\nb"},            // LF CR is two line ends, not one
      {"a\r\n\r\nb", "a\r\n\r\nb"},
      {"\na\r", "\r\na\r\n"},
      {"no line end", "no line end"},
      {"", ""},
  };
  // The input is streamed with a failing case so that the failure names it.
  for (const auto& [text, expected] : cases) EXPECT_EQ(WithCrLfLineEnds(text), expected) << text;
}

// The file holds the same bytes however the lines were ended when typed or read in.
TEST(TagLyrics, LinesEndedAnyWayAreWrittenWithCrLf) {
  test::TempDir dir;
  // The two texts differ only in their line ends, and both end with a line end that the trimming
  // removes.
  const std::vector<std::string> texts = {"one\ntwo\rthree\n", "one\r\ntwo\r\nthree\r\n"};
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    paths.push_back(dir / ("f" + std::to_string(i) + ".mp3"));
    test::WriteFile(paths.back(), test::Concat({test::Id3v2Tag({{"TIT2", "t"}}), test::Frames(3)}));
    // Each file gets its own harness, so each batch has exactly one selected row.
    OpsHarness h({paths.back()});
    h.ctx.currentTab = Tab::lyrics;
    h.SelectAll();
    h.ctx.editor.lyrics = texts[i];
    ASSERT_EQ(WriteTags(h.ctx).failed(), 0);
  }
  // Byte-equal files show that the whole tag, not only the lyrics text, is independent of how the
  // lines were ended.
  EXPECT_EQ(test::ReadFile(paths[0]), test::ReadFile(paths[1]));
  EXPECT_EQ(ReadID3v2Lyrics(paths[0]), "one\r\ntwo\r\nthree");
  // An independent reader, the mutagen library run through python3, must see the same CR LF text
  // in the USLT frame. repr makes the CRs visible in its output.
  EXPECT_EQ(test::ShellOutput("/usr/bin/python3 -c 'import sys; from mutagen.id3 import ID3\n"
                              "print(repr(ID3(sys.argv[1]).getall(\"USLT\")[0].text))' '" + paths[0] + "'"),
            "'one\\r\\ntwo\\r\\nthree'\n");
}

// Every file has audio frames and an ID3v1 tag but no ID3v2 tag. The title holds a double quote
// and a tab, to show how export fields are written, and the file index keeps each title distinct.
struct ExportHarness : OpsHarness {
  ExportHarness(const test::TempDir& dir, int files) : OpsHarness(Make(dir, files)) {}
  static std::vector<std::string> Make(const test::TempDir& dir, int files) {
    std::vector<std::string> paths;
    for (int i = 0; i < files; ++i) {
      paths.push_back(dir / test::NumberedMp3Name("f", i));
      test::WriteFile(paths.back(), test::Concat({test::Frames(3), test::Id3v1TagWithTitle("Say \"hi\"\t" + std::to_string(i))}));
    }
    return paths;
  }
};

// The file's bytes are compared as text. The exports below are checked on exact bytes, line ends
// included.
std::string ReadText(const std::string& path) {
  const Bytes bytes = test::ReadFile(path);
  return std::string(bytes.begin(), bytes.end());
}

TEST(ExportList, DefaultColumnsGiveAHeaderAndOneLinePerRow) {
  test::TempDir dir;
  ExportHarness h(dir, 3);
  // The upper-case extension is accepted as a text file.
  const std::string out = dir / "list.TXT";
  const std::vector<int> columns = h.settings.preferences.id3v1Export.columns;
  // The rows are passed as 2, 0, 1, but the lines come out f0, f1, f2, so the output follows list
  // order, not the order given.
  ASSERT_EQ(ExportListData(h.ws, ListKind::v1, {2, 0, 1}, columns, out, h.reporter), ExportResult::written);
  const std::string text = ReadText(out);
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(text.substr(at, end - at));
  // One header line plus one line per row: 3 files give 4 lines.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  EXPECT_EQ(lines[0].rfind("\"FileName\"\t\"Title\"", 0), 0u);
  // The default column set leaves out the Status column.
  EXPECT_EQ(lines[0].find("Status"), std::string::npos);
  // The title holds a tab of its own, so the title lines have one more.
  EXPECT_EQ(std::count(lines[0].begin(), lines[0].end(), '\t'), 21);
  // Each field is wrapped in double quotes, with the title's own quotes and tab written as they
  // are, not escaped.
  EXPECT_EQ(lines[1].rfind("\"f0.mp3\"\t\"Say \"hi\"\t0\"\t", 0), 0u);
  EXPECT_EQ(lines[3].rfind("\"f2.mp3\"", 0), 0u);
  EXPECT_TRUE(h.reporter.messages.empty());
}

// Columns come out in the order given. Here 24, 0 and 22 are Status, FileName and Lyrics. The
// 1000-byte file already at the target is replaced entirely, not partly overwritten.
TEST(ExportList, ColumnOrderFollowsTheSelectionAndReplacesAnExistingFile) {
  test::TempDir dir;
  ExportHarness h(dir, 1);
  const std::string out = dir / "list.txt";
  test::WriteFile(out, std::string(1000, 'x'));
  ASSERT_EQ(ExportListData(h.ws, ListKind::v2, {0}, {24, 0, 22}, out, h.reporter), ExportResult::written);
  // A file without an ID3v2 tag shows "OK" as its status and "No" for lyrics on the ID3v2 list.
  EXPECT_EQ(ReadText(out), "\"Status\"\t\"FileName\"\t\"Lyrics\"\r\n\"OK\"\t\"f0.mp3\"\t\"No\"\r\n");
}

// Each call is refused before any file is created. Only the empty selection and the unknown column
// report a message, so the message count goes from 1 to 2 across the four refusals.
TEST(ExportList, NothingIsWrittenWithoutRowsColumnsTxtOrValidColumns) {
  test::TempDir dir;
  ExportHarness h(dir, 1);
  const std::string out = dir / "list.txt";
  EXPECT_EQ(ExportListData(h.ws, ListKind::v1, {}, {0}, out, h.reporter), ExportResult::noRows);
  ASSERT_EQ(h.reporter.messages.size(), 1u);
  EXPECT_EQ(h.reporter.messages[0], "No items were selected!\n");
  EXPECT_EQ(ExportListData(h.ws, ListKind::v1, {0}, {}, out, h.reporter), ExportResult::noColumns);
  // ExportListData accepts only a .txt target, so a .csv name is refused.
  EXPECT_EQ(ExportListData(h.ws, ListKind::v1, {0}, {0}, dir / "list.csv", h.reporter), ExportResult::notTxt);
  // Column 23 is not a valid column, and the message names the bad number.
  EXPECT_EQ(ExportListData(h.ws, ListKind::v1, {0}, {0, 23}, out, h.reporter), ExportResult::invalidColumn);
  ASSERT_EQ(h.reporter.messages.size(), 2u);
  EXPECT_NE(h.reporter.messages[1].find("23"), std::string::npos);
  EXPECT_NE(::access(out.c_str(), F_OK), 0);
  EXPECT_NE(::access((dir / "list.csv").c_str(), F_OK), 0);
}

// The command line's export: any file name, and the list as JSON Lines when asked.
TEST(ExportList, AFileOfAnyNameInEitherLayout) {
  // ExportListFile drops the .txt rule and can write JSON Lines.
  test::TempDir dir;
  ExportHarness h(dir, 2);
  const std::string out = dir / "list.json";
  // The JSON layout writes one object per row with column names as keys and LF line ends, still in
  // list order although rows 1, 0 were given.
  ASSERT_EQ(ExportListFile(h.ws, ListKind::v2, {1, 0}, {0, 22}, out, ExportFormat::json, h.reporter),
            ExportResult::written);
  EXPECT_EQ(ReadText(out), "{\"FileName\":\"f0.mp3\",\"Lyrics\":\"No\"}\n{\"FileName\":\"f1.mp3\",\"Lyrics\":\"No\"}\n");
  // With the tab-text layout, a .csv name is written the same way the .txt export writes its
  // lines.
  ASSERT_EQ(ExportListFile(h.ws, ListKind::v1, {0}, {0}, dir / "list.csv", ExportFormat::tabText, h.reporter),
            ExportResult::written);
  EXPECT_EQ(ReadText(dir / "list.csv"), "\"FileName\"\r\n\"f0.mp3\"\r\n");
}

// The target's folder does not exist, so opening it fails, and the reporter's message names the
// path.
TEST(ExportList, AFailedWriteIsShownAndLeavesNoFile) {
  test::TempDir dir;
  ExportHarness h(dir, 1);
  EXPECT_EQ(ExportListData(h.ws, ListKind::v1, {0}, {0}, dir / "missing/list.txt", h.reporter),
            ExportResult::writeFailed);
  ASSERT_EQ(h.reporter.messages.size(), 1u);
  EXPECT_NE(h.reporter.messages[0].find("missing/list.txt"), std::string::npos);
}

// Root ignores the mode bits, so the test would not fail a write there and is skipped.
TEST(ExportList, AReadOnlyTargetIsRefusedAndKept) {
  if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root";
  test::TempDir dir;
  ExportHarness h(dir, 1);
  const std::string out = dir / "list.txt";
  test::WriteFile(out, std::string("old"));
  ::chmod(out.c_str(), 0444);
  EXPECT_EQ(ExportListData(h.ws, ListKind::v1, {0}, {0}, out, h.reporter), ExportResult::writeFailed);
  // The refused write leaves the old content in place instead of truncating it first.
  EXPECT_EQ(ReadText(out), "old");
}

}  // namespace
}  // namespace virelo
