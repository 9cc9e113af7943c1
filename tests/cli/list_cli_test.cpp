// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "support/cli_runner.h"
#include "support/mp3_builder.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::TempDir;

// Each file carries both tags: ID3v2 with a title and a genre text, and ID3v1 with genre 17 and
// track 4, which the v1 list shows as Rock and 4.
test::Bytes Song(const std::string& v1Title, const std::string& v2Title, const std::string& genre) {
  test::Id3v1Fields v1;
  v1.title = v1Title;
  v1.genre = 17;
  v1.track = 4;
  return test::Concat({test::Id3v2Tag({{"TIT2", v2Title}, {"TCON", genre}}), test::Frames(3), test::Id3v1Tag(v1)});
}

class ListCli : public ::testing::Test {
 protected:
  // notes.txt is not an MP3 and sub/c.mp3 only appears with --recurse; A.MP3 has an uppercase
  // extension and a non-ASCII ID3v2 title.
  void SetUp() override {
    music = dir / "music";
    test::MakeFolder(music + "/sub");
    test::WriteFile(music + "/b.mp3", Song("Bee", "Bee two", "(17)"));
    test::WriteFile(music + "/A.MP3", Song("Ay", "夏の夜", "Rock"));
    test::WriteFile(music + "/notes.txt", "not music");
    test::WriteFile(music + "/sub/c.mp3", Song("Sea", "Sea two", ""));
  }
  TempDir dir;
  std::string music;
};

// Without --recurse, only the two top-level MP3 files are listed; notes.txt and the subfolder are
// skipped.
TEST_F(ListCli, PrintsTheId3v1ListSortedByNameWithTheStatusLine) {
  const test::CliRun run = test::RunCli(dir.path(), {"list", "--columns", "FileName,Title,Track,Genre,TagInfo,FilePath", music});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out,
            "\"FileName\"\t\"Title\"\t\"Track\"\t\"Genre\"\t\"TagInfo\"\t\"FilePath\"\r\n"
            "\"A.MP3\"\t\"Ay\"\t\"4\"\t\"Rock\"\t\"ID3v1.1 Tag\"\t\"" + music + "/A.MP3\"\r\n"
            "\"b.mp3\"\t\"Bee\"\t\"4\"\t\"Rock\"\t\"ID3v1.1 Tag\"\t\"" + music + "/b.mp3\"\r\n");
  // The list goes to stdout and the status line, with its file count, to stderr.
  EXPECT_EQ(run.err, "Status: 2 Files\n");
}

TEST_F(ListCli, Id3v2ListWithRecurseAndIndexedColumns) {
  // Column numbers 1, 7, 22 and 24 are Title, Genre, Lyrics and Status in the ID3v2 list; the
  // subfolder's file follows the top-level files.
  const test::CliRun run = test::RunCli(dir.path(), {"--recurse", "list", "--tag", "v2", "--columns", "1,7,22,24", music});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out,
            "\"Title\"\t\"Genre\"\t\"Lyrics\"\t\"Status\"\r\n"
            "\"夏の夜\"\t\"Rock\"\t\"No\"\t\"OK\"\r\n"
            "\"Bee two\"\t\"(17)\"\t\"No\"\t\"OK\"\r\n"
            "\"Sea two\"\t\"\"\t\"No\"\t\"OK\"\r\n");
  EXPECT_EQ(run.err, "Status: 3 Files (subfolders included)\n");
}

TEST_F(ListCli, DefaultColumnsAreEveryColumnButStatus) {
  // notes.txt is named directly yet is neither listed nor counted.
  const test::CliRun run = test::RunCli(dir.path(), {"list", "--tag", "v2", music + "/b.mp3", music + "/notes.txt"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string header = run.out.substr(0, run.out.find("\r\n"));
  // 23 tabs means 24 columns.
  EXPECT_EQ(std::count(header.begin(), header.end(), '\t'), 23);
  EXPECT_EQ(header.find("Status"), std::string::npos);
  EXPECT_NE(run.out.find("\"MPEG 1.0 Layer 3\"\t\"128 kbps\"\t\"44100 Hz\""), std::string::npos);
  EXPECT_EQ(run.err, "Status: 1 Files\n");
}

// One run prints both lists back to back, each with its own header, under a single status line;
// the numbers 1 and 9 give the same Title and TagInfo columns as the names.
TEST_F(ListCli, BothListsFromOneLoadInTheOrderGiven) {
  const std::string v1 = "\"Title\"\t\"TagInfo\"\r\n\"Ay\"\t\"ID3v1.1 Tag\"\r\n\"Bee\"\t\"ID3v1.1 Tag\"\r\n";
  const std::string v2 = "\"Title\"\t\"TagInfo\"\r\n\"夏の夜\"\t\"ID3v2.x Tag\"\r\n\"Bee two\"\t\"ID3v2.x Tag\"\r\n";
  const test::CliRun both = test::RunCli(dir.path(), {"list", "--tag", "v1,v2", "--columns", "Title,TagInfo", music});
  ASSERT_EQ(both.exitCode, 0) << both.err;
  EXPECT_EQ(both.out, v1 + v2);
  EXPECT_EQ(both.err, "Status: 2 Files\n");
  const test::CliRun reversed = test::RunCli(dir.path(), {"list", "--tag", "v2,v1", "--columns", "1,9", music});
  ASSERT_EQ(reversed.exitCode, 0) << reversed.err;
  EXPECT_EQ(reversed.out, v2 + v1);
}

TEST_F(ListCli, UsageErrorsExitWithTwoAndOneLine) {
  // Cases in order: a missing path, an unknown column, 23 in the default v1 list, an unknown tag,
  // a repeated tag, an empty tag after a comma, a column outside one of two lists, no path, an
  // unknown option and an unknown command.
  const std::vector<std::vector<std::string>> cases = {
      {"list", music + "/missing"},
      {"list", "--columns", "Title,Nope", music},
      {"list", "--columns", "23", music},
      {"list", "--tag", "v3", music},
      {"list", "--tag", "v1,v1", music},
      {"list", "--tag", "v1,", music},
      {"list", "--tag", "v1,v2", "--columns", "Title,Lyrics", music},
      {"list"},
      {"list", "--bogus", music},
      {"bogus"},
  };
  for (const auto& words : cases) {
    const test::CliRun run = test::RunCli(dir.path(), words);
    // words.back() marks which case failed.
    EXPECT_EQ(run.exitCode, 2) << words.back();
    EXPECT_TRUE(run.out.empty());
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
}

// Undoes the escapes of a printed list field, as a script reading the list would.
std::string Unescape(const std::string& field) {
  std::string bytes;
  // A backslash followed by x and two hex digits gives that byte; r, n and t give their control
  // characters; any other character, such as a quote or a backslash, stands for itself. A final
  // lone backslash is kept.
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\\' || i + 1 == field.size()) {
      bytes += field[i];
      continue;
    }
    const char kind = field[++i];
    if (kind == 'x') {
      // For a field of x41 after the backslash, this adds the byte 0x41, and i skips both digits.
      bytes += static_cast<char>(std::stoi(field.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      bytes += kind == 'r' ? '\r' : kind == 'n' ? '\n' : kind == 't' ? '\t' : kind;
    }
  }
  return bytes;
}

// The rows of `list` as a script splits them: lines at CR LF, fields at tabs, the quotes
// around each field taken off and its escapes undone.
std::vector<std::vector<std::string>> ScriptRows(const std::string& out) {
  std::vector<std::vector<std::string>> rows;
  for (size_t start = 0; start < out.size();) {
    // A final CR LF moves start to out.size(), which ends the loop, so no empty last row is added.
    const size_t end = std::min(out.find("\r\n", start), out.size());
    const std::string line = out.substr(start, end - start);
    start = end + 2;
    std::vector<std::string> fields;
    // Using <= makes an empty line one empty field, and a trailing tab an empty last field.
    for (size_t from = 0; from <= line.size();) {
      const size_t tab = std::min(line.find('\t', from), line.size());
      std::string field = line.substr(from, tab - from);
      // Quotes are removed only when both ends have one, before unescaping, so escaped quotes
      // inside the field stay.
      if (field.size() >= 2 && field.front() == '"' && field.back() == '"') field = field.substr(1, field.size() - 2);
      fields.push_back(Unescape(field));
      from = tab + 1;
    }
    rows.push_back(fields);
  }
  return rows;
}

// File names and tags may hold the characters that end rows and fields, quotes, backslashes
// and bytes that are no UTF-8: each file stays one row, and its FilePath read back by a
// script names the file itself.
TEST_F(ListCli, CraftedNamesAndTagsStayOneRowEachAndReadBackExactly) {
  const std::string crafted = dir / "crafted";
  test::MakeFolder(crafted);
  // The names hold CR, LF, tabs, quotes, bytes that are not UTF-8, backslashes, and a sequence
  // that would forge a row of its own if printed raw.
  const std::vector<std::pair<std::string, std::string>> files = {
      {"cr\rname.mp3", "plain"},
      {"lf\nname.mp3", "two\nlines"},
      {"tab\tname.mp3", "a\tb"},
      {"quote\"\t\"fake.mp3", "say \"hi\""},
      {"bad\xFF\xFEutf8.mp3", "latin"},
      {"back\\slash\\n.mp3", "C:\\recordings"},
      {"inject\"\r\n\"forged.mp3\"\t\"forged path.mp3", "x"},
  };
  std::set<std::string> expectedNames;
  for (const auto& [name, title] : files) {
    test::WriteFile(crafted + "/" + name, Song("", title, ""));
    expectedNames.insert(name);
  }

  const test::CliRun run = test::RunCli(dir.path(), {"list", "--tag", "v2", "--columns", "FileName,Title,FilePath", crafted});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto rows = ScriptRows(run.out);
  // One header plus one row per file proves that no name or title split a row.
  ASSERT_EQ(rows.size(), files.size() + 1) << run.out;
  EXPECT_EQ(rows[0], (std::vector<std::string>{"FileName", "Title", "FilePath"}));
  std::set<std::string> names;
  for (size_t i = 1; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].size(), 3u) << run.out;
    const std::string& name = rows[i][0];
    names.insert(name);
    EXPECT_EQ(rows[i][2], crafted + "/" + name);
    // Reading the path back finds a real, non-empty file, so the unescaped FilePath is exact.
    EXPECT_FALSE(test::ReadFile(rows[i][2]).empty());
    const auto file = std::find_if(files.begin(), files.end(), [&](const auto& f) { return f.first == name; });
    // A name that matches none of the files gets no title check here; the set comparison below
    // catches it.
    if (file != files.end()) {
      EXPECT_EQ(rows[i][1], file->second) << name;
    }
  }
  EXPECT_EQ(names, expectedNames);
  EXPECT_EQ(run.err, "Status: 7 Files\n");
}

}  // namespace
}  // namespace virelo
