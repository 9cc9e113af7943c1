// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/cli_runner.h"
#include "support/mp3_builder.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::TempDir;

std::string ReadText(const std::string& path) {
  const test::Bytes bytes = test::ReadFile(path);
  return std::string(bytes.begin(), bytes.end());
}

// The ID3v2 album and title of each file, as mutagen reads them: "album<TAB>title" per
// line, "-" for a file without an ID3v2 tag.
std::string MutagenAlbumsAndTitles(const TempDir& home, const std::vector<std::string>& paths) {
  test::WriteFile(home / "read.py", std::string(R"(
import sys
from mutagen.id3 import ID3, ID3NoHeaderError
for path in sys.argv[1:]:
    try:
        tag = ID3(path)
    except ID3NoHeaderError:
        print('-')
        continue
    text = lambda key: str(tag[key].text[0]) if key in tag else ''
    print(text('TALB') + '\t' + text('TIT2'))
)"));
  std::string command = "/usr/bin/python3 '" + (home / "read.py") + "'";
  for (const std::string& path : paths) command += " '" + path + "'";
  return test::ShellOutput(command);
}

// A write that would change nothing is refused before any file is opened.
TEST(ScriptRuns, WriteWithNothingToWriteIsAUsageError) {
  TempDir home;
  test::WriteFile(home / "a.mp3", test::Frames(3));
  const test::CliRun run = test::RunCli(home.path(), {"write", "--tag", "v2", home / "a.mp3"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("nothing to write"), std::string::npos) << run.err;
  EXPECT_EQ(test::ReadFile(home / "a.mp3"), test::Frames(3));
}

// A directory format whose level the file does not lie in fails that file with its reason;
// the run does not count it as tagged.
TEST(ScriptRuns, ADirectoryFormatWithoutAFolderLevelFailsTheFile) {
  TempDir home;
  const std::string root = home / "root";
  test::MakeFolder(root);
  for (const char* name : {"a.mp3", "b.mp3"}) test::WriteFile(root + "/" + name, test::Frames(3));
  for (const char* tag : {"v1", "v2"}) {
    const test::CliRun run = test::RunCli(home.path(), {"write", "--tag", tag, "--dir-format", "<Album>/", root});
    EXPECT_EQ(run.exitCode, 1) << tag;
    EXPECT_EQ(run.err, root + "/a.mp3\tERROR: The folder names do not match the directory format\n" + root +
                           "/b.mp3\tERROR: The folder names do not match the directory format\n"
                           "Status: Tagged using Directory Format 0 of 2 Files\n");
    EXPECT_EQ(test::ReadFile(root + "/a.mp3"), test::Frames(3));
  }
}

// The levels of a directory format start below the folder given on the command line that
// holds the file, whatever the first PATH was; with --root below that folder for every
// file, as when files come one by one from a list.
TEST(ScriptRuns, EachFileTakesItsOwnDirectoryFormatRoot) {
  TempDir home;
  const std::string x = home / "x", y = home / "y";
  test::MakeFolder(x + "/Ann/First");
  test::MakeFolder(y + "/Bob/Second");
  const std::string a = x + "/Ann/First/a.mp3", b = y + "/Bob/Second/b.mp3";
  const auto reset = [&] {
    for (const std::string& path : {a, b}) test::WriteFile(path, test::Frames(3));
  };

  reset();
  const test::CliRun folders = test::RunCli(
      home.path(), {"--recurse", "write", "--tag", "v2", "--dir-format", "<Current Folder>/<Title>/<Album>/", x, y});
  EXPECT_EQ(folders.exitCode, 0) << folders.err;
  EXPECT_EQ(MutagenAlbumsAndTitles(home, {a, b}), "First\tAnn\nSecond\tBob\n");

  reset();
  const std::string list = a + "\n" + b + "\n";
  const test::CliRun listed = test::RunCliWithInput(
      home.path(), {"write", "--tag", "v2", "--dir-format", "<Album>/", "--root", home / "x/Ann", "--files-from", "-"},
      list);
  EXPECT_EQ(listed.exitCode, 1);
  EXPECT_EQ(listed.err, b + "\tERROR: The folder names do not match the directory format\n"
                            "Status: Tagged using Directory Format 1 of 2 Files\n");
  EXPECT_EQ(MutagenAlbumsAndTitles(home, {a, b}), "First\t\n-\n");

  // Files given by themselves: each one's levels start at its own folder.
  reset();
  const test::CliRun alone = test::RunCli(home.path(), {"write", "--tag", "v2", "--dir-format", "<Album>/", a, b});
  EXPECT_EQ(alone.exitCode, 1);
  EXPECT_EQ(MutagenAlbumsAndTitles(home, {a, b}), "-\n-\n");

  EXPECT_EQ(test::RunCli(home.path(), {"write", "--dir-format", "<Album>/", "--root", home / "none", a}).exitCode, 2);
  EXPECT_EQ(test::RunCli(home.path(), {"write", "--title", "T", "--root", x, a}).exitCode, 2);
}

// One JSON object per row, as a JSON reader takes it: names and tags with the characters
// that break lines, fields and strings come back exact, counts are numbers, and a name
// that is no UTF-8 still gives a valid line.
TEST(ScriptRuns, ListAndExportAsJsonLines) {
  TempDir home;
  const std::string music = home / "music";
  test::MakeFolder(music);
  const std::vector<std::pair<std::string, std::string>> files = {
      {"tab\tname.mp3", "a\tb"},
      {"lf\nname.mp3", "two\nlines"},
      {"quote\"back\\slash.mp3", "say \"hi\" \\o/"},
      {"esc\x1B[2Jname.mp3", "bell\x07"},
      {"bad\xFFname.mp3", "夏の夜"},
  };
  for (const auto& [name, title] : files) {
    test::WriteFile(music + "/" + name, test::Concat({test::Id3v2Tag({{"TIT2", title}}), test::Frames(3)}));
  }
  const test::CliRun run =
      test::RunCli(home.path(), {"list", "--tag", "v2", "--format", "json", "--columns", "FilePath,Title,FileSize,Bitrate", music});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "Status: 5 Files\n");
  test::WriteFile(home / "list.json", run.out);
  test::WriteFile(home / "check.py", std::string(R"(
import json, os, sys
for line in open(sys.argv[1], encoding='utf-8'):
    row = json.loads(line)
    path = row['FilePath']
    exists = '\ufffd' not in path and os.path.exists(path)
    print(repr(os.path.basename(path)), repr(row['Title']), type(row['FileSize']).__name__, row['Bitrate'], exists)
)"));
  EXPECT_EQ(test::ShellOutput("/usr/bin/python3 '" + (home / "check.py") + "' '" + (home / "list.json") + "'"),
            "'bad\xEF\xBF\xBDname.mp3' '夏の夜' int 128 False\n"
            "'esc\\x1b[2Jname.mp3' 'bell\\x07' int 128 True\n"
            "'lf\\nname.mp3' 'two\\nlines' int 128 True\n"
            "'quote\"back\\\\slash.mp3' 'say \"hi\" \\\\o/' int 128 True\n"
            "'tab\\tname.mp3' 'a\\tb' int 128 True\n");

  // The export file holds the same lines, under any name.
  const std::string out = home / "rows.jsonl";
  const test::CliRun exported = test::RunCli(home.path(), {"export", "--tag", "v2", "--format", "json", "--output", out,
                                                           "--columns", "FilePath,Title,FileSize,Bitrate", music});
  ASSERT_EQ(exported.exitCode, 0) << exported.err;
  EXPECT_EQ(ReadText(out), run.out);
  EXPECT_EQ(test::RunCli(home.path(), {"list", "--tag", "v1,v2", "--format", "json", music}).exitCode, 2);
}

// PATHs from a list, one a line or NUL-separated, from a file or standard input; lyrics
// from standard input.
TEST(ScriptRuns, PathListsAndLyricsFromStandardInput) {
  TempDir home;
  const std::string music = home / "music";
  test::MakeFolder(music + "/sub");
  const std::string a = music + "/a.mp3", b = music + "/sub/line\nbreak.mp3", skipped = music + "/skipped.mp3";
  for (const std::string& path : {a, b, skipped}) test::WriteFile(path, test::Frames(3));

  const test::CliRun nul = test::RunCliWithInput(home.path(), {"write", "-0", "--files-from", "-", "--tag", "v2", "--title", "Nul"},
                                                 a + '\0' + b + '\0');
  EXPECT_EQ(nul.exitCode, 0) << nul.err;
  EXPECT_EQ(nul.err, "Status: Mass Tagged 2 of 2 Files\n");
  EXPECT_EQ(MutagenAlbumsAndTitles(home, {a, b, skipped}), "\tNul\n\tNul\n-\n");

  test::WriteFile(home / "list.txt", a + "\n\n" + skipped + "\n");
  const test::CliRun lines = test::RunCli(home.path(), {"--files-from", home / "list.txt", "write", "--tag", "v2", "--album", "Lines"});
  EXPECT_EQ(lines.exitCode, 0) << lines.err;
  EXPECT_EQ(MutagenAlbumsAndTitles(home, {a, b, skipped}), "Lines\tNul\n\tNul\nLines\t\n");

  const test::CliRun lyrics = test::RunCliWithInput(home.path(), {"write", "--tag", "lyrics", "--lyrics-file", "-", a},
                                                    "first line\r\nsecond line");
  EXPECT_EQ(lyrics.exitCode, 0) << lyrics.err;
  EXPECT_EQ(test::ShellOutput("/usr/bin/python3 -c 'import sys; from mutagen.id3 import ID3\n"
                              "print(ID3(sys.argv[1]).getall(\"USLT\")[0].text)' '" + a + "'"),
            "first line\r\nsecond line\n");

  const std::vector<std::vector<std::string>> refused = {
      {"write", "--files-from", "-", "--tag", "lyrics", "--lyrics-file", "-"},
      {"list", "--files-from", home / "missing.txt"},
      {"list", "--files-from", home / "empty.txt"},
  };
  test::WriteFile(home / "empty.txt", std::string("\n\n"));
  for (const auto& words : refused) EXPECT_EQ(test::RunCliWithInput(home.path(), words, a + "\n").exitCode, 2) << words[2];
}

// -q leaves only what went wrong on stderr.
TEST(ScriptRuns, QuietRunsPrintNoStatusLine) {
  TempDir home;
  const std::string good = home / "good.mp3", odd = home / "odd name.mp3";
  for (const std::string& path : {good, odd}) test::WriteFile(path, test::Frames(3));
  const test::CliRun quiet = test::RunCli(home.path(), {"-q", "write", "--tag", "v2", "--title", "Q", good});
  EXPECT_EQ(quiet.exitCode, 0);
  EXPECT_EQ(quiet.err, "");
  const test::CliRun failing = test::RunCli(home.path(), {"write", "--tag", "v2", "--format", "<Artist> - <Title>", "-q", good, odd});
  EXPECT_EQ(failing.exitCode, 1);
  EXPECT_EQ(failing.err, good + "\tERROR: The file name does not match the format\n" + odd +
                             "\tERROR: The file name does not match the format\n");
  const test::CliRun list = test::RunCli(home.path(), {"list", "--quiet", "--columns", "Title", good});
  EXPECT_EQ(list.err, "");
  EXPECT_EQ(list.out, "\"Title\"\r\n\"\"\r\n");
}

}  // namespace
}  // namespace virelo
