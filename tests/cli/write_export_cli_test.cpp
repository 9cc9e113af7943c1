// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/mp3_builder.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::Bytes;
using test::TempDir;

struct CliResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

std::string ReadText(const std::string& path) {
  const Bytes bytes = test::ReadFile(path);
  return std::string(bytes.begin(), bytes.end());
}

// Runs virelo-cli with the words as its arguments (no shell), a home folder of its own
// and a settings file that does not exist (every setting at its default).
CliResult RunCli(const TempDir& dir, const std::vector<std::string>& words) {
  // Both output files sit in the runner's own folder, not in dir/music, and are truncated on each
  // run, so every result holds only its own run's output. The parent reads them only after waitpid
  // has returned.
  const std::string outPath = dir / ".out", errPath = dir / ".err";
  // In the child (pid 0), stdout and stderr are pointed at the two files and HOME and
  // VIRELO_SETTINGS are set before exec. The parent's environment and descriptors are never
  // changed.
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::setenv("HOME", dir.path().c_str(), 1);
    ::setenv("VIRELO_SETTINGS", (dir / ".settings.ini").c_str(), 1);
    // argv[0] is the CLI's own path and each word becomes one argument, so empty strings and
    // quotes reach the CLI as they are. The list ends with the null pointer that execv needs.
    std::vector<char*> argv{const_cast<char*>(VIRELO_CLI_PATH)};
    for (const auto& w : words) argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);
    ::execv(VIRELO_CLI_PATH, argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  CliResult run;
  // A child killed by a signal gives -1. A child whose execv failed exits with 127 through _exit.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadText(outPath);
  run.err = ReadText(errPath);
  return run;
}

// Trailing newlines are dropped first, then the text after the last remaining newline is returned.
// For example, "a\nStatus: x\n" gives "Status: x", and text without any newline comes back whole.
std::string LastLine(const std::string& text) {
  std::string t = text;
  while (!t.empty() && t.back() == '\n') t.pop_back();
  return t.substr(t.rfind('\n') == std::string::npos ? 0 : t.rfind('\n') + 1);
}

// The files of the tests live in dir/music; the runner's own files stay out of it.
struct Music {
  TempDir dir;
  // dir is declared before folder, so it is built first and folder can be derived from its path.
  std::string folder = dir / "music";
  Music() { test::MakeFolder(folder); }
  std::string Add(const std::string& name, const Bytes& bytes) {
    const std::string path = folder + "/" + name;
    test::WriteFile(path, bytes);
    return path;
  }
  CliResult Cli(std::vector<std::string> words) { return RunCli(dir, words); }
  // The list output is tab-separated, each value in double quotes, with "\r\n" line ends, as the
  // expectations below show.
  std::string List(const std::string& tag, const std::string& columns) {
    return Cli({"list", "--tag", tag, "--columns", columns, folder}).out;
  }
};

TEST(WriteCommand, Id3v1FieldsAreWrittenAndListed) {
  Music m;
  m.Add("a.mp3", test::Frames(3));
  m.Add("b.mp3", test::Frames(3));
  // --artist "" clears the field rather than being ignored: the listing shows an empty Artist for
  // both files.
  const CliResult run = m.Cli({"write", "--title", "Hello", "--genre", "Rock", "--track", "5", "--artist", "", m.folder});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // Two files in the folder give "2 of 2". This status line is the only text on stderr for a clean
  // run.
  EXPECT_EQ(run.err, "Status: Mass Tagged 2 of 2 Files\n");
  EXPECT_EQ(m.List("v1", "FileName,Title,Artist,Genre,Track,TagInfo"),
            "\"FileName\"\t\"Title\"\t\"Artist\"\t\"Genre\"\t\"Track\"\t\"TagInfo\"\r\n"
            "\"a.mp3\"\t\"Hello\"\t\"\"\t\"Rock\"\t\"5\"\t\"ID3v1.1 Tag\"\r\n"
            "\"b.mp3\"\t\"Hello\"\t\"\"\t\"Rock\"\t\"5\"\t\"ID3v1.1 Tag\"\r\n");
  // Genre "Rock" is stored as number 17, and track 5 makes the tag ID3v1.1. The tag is appended
  // after the unchanged frames.
  test::Id3v1Fields expected;
  expected.title = "Hello";
  expected.track = 5;
  expected.genre = 17;
  EXPECT_EQ(test::ReadFile(m.folder + "/a.mp3"), test::Concat({test::Frames(3), test::Id3v1Tag(expected)}));
}

TEST(WriteCommand, ValuesThePageRefusesAreUsageErrorsThatTouchNothing) {
  // These values break the field widths: a 31-byte title, a 29-byte comment against the 28 left
  // beside a track, a track of 256 in a byte, and a five-digit year. The list also holds a bad
  // genre name, a non-numeric track, --tag lyrics alone and --lyrics without it, an unknown tag
  // and an unknown option.
  const std::vector<std::vector<std::string>> refused = {
      {"--genre", "Rokk"},          {"--track", "256"},
      {"--track", "7a"},            {"--title", std::string(31, 't')},
      {"--year", "19999"},          {"--comment", std::string(29, 'c')},
      {"--tag", "lyrics"},          {"--lyrics", "x"},
      {"--format", "<Artist><Title>"},  // no separator: the parser refuses it
      {"--dir-format", "<Current Folder>/a:b/<Album>/"},
      {"--tag", "v3"},              {"--colour", "red"},
  };
  Music m;
  const Bytes bytes = test::Frames(3);
  // One file serves every case, so after each refused run its bytes must still equal the original.
  const std::string path = m.Add("a.mp3", bytes);
  for (const auto& options : refused) {
    std::vector<std::string> words = {"write"};
    words.insert(words.end(), options.begin(), options.end());
    words.push_back(m.folder);
    const CliResult run = m.Cli(words);
    // Exit code 2 marks a usage error. The streamed option pair tells which case failed.
    EXPECT_EQ(run.exitCode, 2) << options[0] << " " << options[1] << "\n" << run.err;
    EXPECT_FALSE(run.err.empty());
    EXPECT_EQ(test::ReadFile(path), bytes);
  }
}

TEST(WriteCommand, FormatsSupplyTheirFieldsAndTheFolderWins) {
  Music m;
  test::MakeFolder(m.folder + "/Folder Album");
  const std::string path = m.Add("Folder Album/Artist - Name Album.mp3", test::Frames(3));
  // --recurse comes before the command word as a global option. The filename format would give
  // Artist "Artist" and Album "Name Album", and the folder format gives Album "Folder Album".
  // --artist "ignored" loses to the filename, while --year fills a field neither format supplies.
  const CliResult run = m.Cli({"--recurse", "write", "--tag", "v2", "--format", "<Artist> - <Album>", "--dir-format",
                         "<Current Folder>/<Album>/", "--artist", "ignored", "--year", "1999", m.folder});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(LastLine(run.err), "Status: Tagged using Filename & Directory Format 1 of 1 Files");
  // RunCli is called directly because List passes no --recurse, and the file sits in a subfolder.
  EXPECT_EQ(RunCli(m.dir, {"--recurse", "list", "--tag", "v2", "--columns", "Artist,Album,Year", m.folder}).out,
            "\"Artist\"\t\"Album\"\t\"Year\"\r\n\"Artist\"\t\"Folder Album\"\t\"1999\"\r\n");
  (void)path;
}

TEST(WriteCommand, LyricsFromAFile) {
  Music m;
  m.Add("a.mp3", test::Concat({test::Id3v2Tag({{"TIT2", "kept"}}), test::Frames(3)}));
  const std::string lyricsFile = m.dir / "lyrics.txt";
  // The lyrics text has CRLF line ends and blank lines. The existing ID3v2 title must survive the
  // lyrics write.
  test::WriteFile(lyricsFile, std::string("one\r\n\r\ntwo\r\n\r\n"));
  const CliResult run = m.Cli({"write", "--tag", "lyrics", "--lyrics-file", lyricsFile, m.folder});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "Status: Tagged Lyrics 1 of 1 Files\n");
  EXPECT_EQ(m.List("v2", "Title,Lyrics"), "\"Title\"\t\"Lyrics\"\r\n\"kept\"\t\"Yes\"\r\n");
  // Lyrics made only of newlines and a space remove the lyrics, so the Lyrics column turns from
  // "Yes" to "No".
  const CliResult removed = m.Cli({"write", "--tag", "lyrics", "--lyrics", "\n \n", m.folder});
  EXPECT_EQ(removed.exitCode, 0);
  EXPECT_EQ(m.List("v2", "Lyrics"), "\"Lyrics\"\r\n\"No\"\r\n");
}

TEST(WriteCommand, AFailedFileIsNamedWithItsStatusAndLeftAsItWas) {
  Music m;
  m.Add("a.mp3", test::Frames(3));
  const std::string bad = m.folder + "/b.mp3";
  const std::string target = m.dir / "nowhere.mp3";
  // b.mp3 is a dangling symlink. Writing through it must fail for that file alone, while a.mp3 and
  // c.mp3 are still tagged.
  ASSERT_EQ(::symlink(target.c_str(), bad.c_str()), 0);  // a link to no file
  m.Add("c.mp3", test::Frames(3));
  const CliResult run = m.Cli({"write", "--title", "T", m.folder});
  // Exit code 1 means some files failed. The error line starts with the full path followed by a
  // tab.
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find(bad + "\tERROR: "), std::string::npos) << run.err;
  EXPECT_EQ(LastLine(run.err), "Status: Mass Tagged 2 of 3 Files");
  EXPECT_NE(::access(target.c_str(), F_OK), 0);  // not created by the write
}

TEST(WriteCommand, KeepTimesOverridesTheSetting) {
  // Each pass gets a fresh Music folder, so both passes start from the same mtime of 1000000000
  // seconds.
  for (bool keep : {true, false}) {
    Music m;
    const std::string path = m.Add("a.mp3", test::Frames(3));
    const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), old, 0), 0);
    const CliResult run = m.Cli({"write", keep ? "--keep-times" : "--no-keep-times", "--title", "T", m.folder});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // With --keep-times the mtime must stay at 1000000000. With --no-keep-times it must move.
    EXPECT_EQ(st.st_mtim.tv_sec == 1000000000, keep);
  }
}

TEST(ExportCommand, WritesTheListWithTheChosenColumns) {
  Music m;
  test::Id3v1Fields tag;
  tag.title = "Say \"hi\"";
  m.Add("b.mp3", test::Concat({test::Frames(3), test::Id3v1Tag(tag)}));
  m.Add("a.mp3", test::Frames(3));
  const std::string out = m.dir / "list.txt";
  // Column "0" shows as FileName. Rows come in name order (a.mp3 before b.mp3), an untagged file
  // shows an empty Title, and the quotes inside "Say \"hi\"" are written as they are, not doubled.
  const CliResult run = m.Cli({"export", "--output", out, "--columns", "Title,0", m.folder});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ReadText(out), "\"Title\"\t\"FileName\"\r\n\"\"\t\"a.mp3\"\r\n\"Say \"hi\"\"\t\"b.mp3\"\r\n");
  // Without --columns: every column but Status.
  ASSERT_EQ(m.Cli({"export", "--tag", "v2", "--output", out, m.folder}).exitCode, 0);
  const std::string text = ReadText(out);
  const std::string header = text.substr(0, text.find("\r\n"));
  // 23 tabs mean 24 columns in the default export.
  EXPECT_EQ(std::count(header.begin(), header.end(), '\t'), 23);
  EXPECT_EQ(header.find("Status"), std::string::npos);
}

TEST(ExportCommand, WritesAFileOfAnyNameAndReportsAFailedWrite) {
  Music m;
  m.Add("a.mp3", test::Frames(3));
  // A ".csv" name still gets the same quoted, tab-separated text.
  const CliResult csv = m.Cli({"export", "--output", m.dir / "list.csv", "--columns", "FileName", m.folder});
  EXPECT_EQ(csv.exitCode, 0) << csv.err;
  EXPECT_EQ(ReadText(m.dir / "list.csv"), "\"FileName\"\r\n\"a.mp3\"\r\n");
  // The folder "no" does not exist, so the export fails with exit code 1 and names the path. With
  // no --output at all, the usage error gives exit code 2.
  const CliResult missing = m.Cli({"export", "--output", m.dir / "no/list.txt", m.folder});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.err.find("no/list.txt"), std::string::npos) << missing.err;
  EXPECT_EQ(m.Cli({"export", m.folder}).exitCode, 2);
}

}  // namespace
}  // namespace virelo
