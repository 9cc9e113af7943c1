// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::TempDir;

// Holds the exit code and standard output of one run; the exit code stays -1 when popen fails or
// the child does not exit normally, and stderr is kept in a file under the home folder.
struct CliRun {
  int exitCode = -1;
  std::string out;
};

// Runs virelo-cli with a home folder of its own and no player on the search path, so that
// the defaults do not depend on the machine; `env` adds more variables.
CliRun RunCli(const TempDir& home, const std::string& args, const std::string& env = "") {
  // The empty VIRELO_SETTINGS= comes before `env`, so a VIRELO_SETTINGS that `env` sets is the
  // later assignment and wins. `args` is pasted in unquoted, so callers quote their own paths.
  // Each run overwrites the stderr file.
  const std::string command = "HOME='" + home.path() + "' PATH=/nonexistent VIRELO_SETTINGS= " + env + " '" +
                              VIRELO_CLI_PATH + "' " + args + " 2>'" + (home / "stderr") + "'";
  CliRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  const int status = ::pclose(pipe);
  // A child ended by a signal gives -1, the same as a failed popen.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string ReadText(const std::string& path) {
  const test::Bytes bytes = test::ReadFile(path);
  return std::string(bytes.begin(), bytes.end());
}

// Splits on '\n' and keeps each line that starts with '['. For "[A]\nx=1\n[B]" the result is
// {"[A]", "[B]"}. A last line with no '\n' still counts, because `end` falls back to the text's
// size.
std::vector<std::string> SectionHeaders(const std::string& text) {
  std::vector<std::string> headers;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    if (!line.empty() && line.front() == '[') headers.push_back(line);
    at = end + 1;
  }
  return headers;
}

// The list output must match these headers exactly and in this order, so a new section has to be
// added here in its place.
const std::vector<std::string> kSaveOrder = {
    "[Version 1.2]",   "[ID3v1ColOrder]", "[ID3v1ColWidth]", "[ID3v2ColOrder]", "[ID3v2ColWidth]",
    "[OpenDlg]",       "[CurrentTab]",    "[CustomFormat]",  "[TagBoxes]",      "[Preferences]",
};

TEST(SettingsCommand, ListShowsEveryDefaultInSaveOrderWithoutWritingAFile) {
  TempDir home;
  // The cfg folder does not exist; the check at the end shows that listing does not create it.
  const CliRun run = RunCli(home, "--settings '" + (home / "cfg/qxa.ini") + "' settings --list");
  ASSERT_EQ(run.exitCode, 0) << ReadText(home / "stderr");
  EXPECT_EQ(SectionHeaders(run.out), kSaveOrder);
  for (const std::string& line : std::vector<std::string>{
           "flags=-1\n",
           "ColOrder=0,22,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,\n",
           "InitialPath=" + home.path() + "\n",
           "nFilterIndex=1\n",
           "FFlistcount=1\nFF0=<Artist> - <Title>\n",
           "DFlistcount=1\nDF0=<Current Folder>/<Artist>/<Album>/\n",
           "FilenameFormat=<Artist> - <Title>\n",
           "Title1=1\n",
           "Track2=1\n",
           "ID3v1Export=0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,\nID3v1nExport=22\nbpromptID3v1=1\n",
           "casesymbols=()[]{}0123456789.~`!@#$%^&*-_+=|\\:;\"<>,?/\n",
           "crv1FClr=fff5e7\ncrv1FTxtClr=0\ncrv1NoTagClr=e8e8e8\ncrv1NoTagTxtClr=5063af\n",
           "arCopyTag=1111111\nEnqueueCommand=\nAllmusicHost=www.allmusic.com\n",
       }) {
    // Each fragment, line ends included, only has to appear somewhere in the output. Their order
    // is not checked.
    EXPECT_NE(run.out.find(line), std::string::npos) << line;
  }
  EXPECT_NE(::access((home / "cfg").c_str(), F_OK), 0) << "--list must not create the file";
}

TEST(SettingsCommand, SaveWritesEveryKeyOnceAndKeepsForeignLines) {
  TempDir home;
  const std::string path = home / "qxa.ini";
  // The file has CRLF line ends, a section the program does not know, a lowercase [preferences]
  // header, and an FFlistcount of 2 with entries FF0, FF1 and FF5.
  test::WriteFile(path,
                  "; mine\r\n[Plugins]\r\nx=1\r\n[preferences]\r\nBTIME=1\r\ncrv2FClr=00FFFFFF\r\n"
                  "[CustomFormat]\r\nFFlistcount=2\r\nFF0=<Title>\r\nFF1=not a format\r\nFF5=old\r\n");
  const CliRun run = RunCli(home, "settings --save", "VIRELO_SETTINGS='" + path + "'");
  ASSERT_EQ(run.exitCode, 0) << ReadText(home / "stderr");
  const std::string saved = ReadText(path);
  // The leading lines must survive byte for byte, except that crv2FClr's 00FFFFFF is expected back
  // as ffffff.
  EXPECT_EQ(saved.rfind("; mine\r\n[Plugins]\r\nx=1\r\n[preferences]\r\nBTIME=1\r\ncrv2FClr=ffffff\r\n", 0), 0u);
  EXPECT_NE(saved.find("FFlistcount=1\r\nFF0=<Title>\r\nFF1=not a format\r\nFF5=old\r\n"), std::string::npos);
  for (const std::string& header : kSaveOrder) {
    // find equals rfind when a header appears once, and also when it is absent, since both return
    // npos; the header list is checked in the next step.
    EXPECT_EQ(saved.find(header), saved.rfind(header)) << header;
  }
  EXPECT_EQ(SectionHeaders(RunCli(home, "--settings '" + path + "' settings --list").out), kSaveOrder);

  // Saving the saved file again must reproduce it exactly.
  ASSERT_EQ(RunCli(home, "--settings '" + path + "' settings --save").exitCode, 0);
  EXPECT_EQ(ReadText(path), saved) << "a second save changes no byte";
}

TEST(SettingsCommand, SettingsOptionWinsOverTheEnvironment) {
  TempDir home;
  test::WriteFile(home / "a.ini", "[CurrentTab]\nnTab=1\n");
  test::WriteFile(home / "b.ini", "[CurrentTab]\nnTab=2\n");
  const CliRun run = RunCli(home, "--settings '" + (home / "b.ini") + "' settings --list",
                            "VIRELO_SETTINGS='" + (home / "a.ini") + "'");
  EXPECT_NE(run.out.find("[CurrentTab]\nnTab=2\n"), std::string::npos);
  EXPECT_NE(RunCli(home, "settings --list", "VIRELO_SETTINGS='" + (home / "a.ini") + "'").out.find("nTab=1\n"),
            std::string::npos);
}

TEST(SettingsCommand, WrongUseAndFailedSaveAreReported) {
  TempDir home;
  // Each of these usage errors must exit with 2.
  for (const char* args : {"settings", "settings --list --save", "settings --bogus", "settings list"}) {
    EXPECT_EQ(RunCli(home, args).exitCode, 2) << args;
  }
  test::WriteFile(home / "file", "x");
  // The settings path lies under a regular file, so the save cannot succeed; the run should exit
  // with 1 and leave that file unchanged.
  const CliRun run = RunCli(home, "--settings '" + (home / "file/qxa.ini") + "' settings --save");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(ReadText(home / "stderr").find("cannot save the settings"), std::string::npos);
  EXPECT_EQ(ReadText(home / "file"), "x");
}

}  // namespace
}  // namespace virelo
