// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/cli_runner.h"
#include "support/mp3_builder.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::TempDir;

const std::vector<std::string> kCommands = {"list",  "settings", "write", "export",         "rename",
                                            "mkdirs", "case",    "clean-names", "copy", "sync",
                                            "remove", "remove-non-id3", "clean-v1", "delete", "picture"};

std::string ReadText(const std::string& path) {
  const test::Bytes bytes = test::ReadFile(path);
  return std::string(bytes.begin(), bytes.end());
}

// Every option word a text names: "--files-from", "-q".
std::set<std::string> OptionWords(const std::string& text) {
  // Group 1 needs the start of the text or a character that is not a letter, digit or dash, so the
  // "-v1" in "clean-v1" is not caught. Group 2 is one or two dashes, then a lowercase letter or
  // digit, then more of these or dashes. "use --files-from or -q" yields "--files-from" and "-q".
  static const std::regex option(R"((^|[^A-Za-z0-9-])(--?[a-z0-9][a-z0-9-]*))");
  std::set<std::string> words;
  // Only group 2 is kept, which drops the preceding character. The set removes the duplicates.
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it) {
    words.insert((*it)[2]);
  }
  return words;
}

// The options `--help` names: those of virelo-cli itself and of every command.
std::set<std::string> HelpOptions(const TempDir& home) {
  // Starts from the program-level help and merges in the help of each command in kCommands.
  std::set<std::string> options = OptionWords(test::RunCli(home.path(), {"--help"}).out);
  for (const std::string& command : kCommands) {
    const std::set<std::string> more = OptionWords(test::RunCli(home.path(), {command, "--help"}).out);
    options.insert(more.begin(), more.end());
  }
  return options;
}

TEST(CommandLine, HelpAndVersionForTheProgramAndEachCommand) {
  TempDir home;
  const test::CliRun version = test::RunCli(home.path(), {"--version"});
  EXPECT_EQ(version.exitCode, 0);
  // regex_match must cover the whole output, trailing newline included, so "virelo-cli 1.2.3\n"
  // passes and any extra line fails.
  EXPECT_TRUE(std::regex_match(version.out, std::regex("virelo-cli [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << version.out;

  for (const char* help : {"-h", "--help"}) {
    const test::CliRun run = test::RunCli(home.path(), {help});
    EXPECT_EQ(run.exitCode, 0) << help << run.err;
    // The command must be indented by two spaces and followed by a space, so it is read as a
    // listing entry. "clean" would not count for "clean-names".
    for (const std::string& command : kCommands) EXPECT_NE(run.out.find("  " + command + " "), std::string::npos) << command;
    for (const std::string& command : kCommands) {
      const test::CliRun commandHelp = test::RunCli(home.path(), {command, help});
      EXPECT_EQ(commandHelp.exitCode, 0) << command << " " << help << "\n" << commandHelp.err;
      EXPECT_NE(commandHelp.out.find("Usage: virelo-cli " + command), std::string::npos) << commandHelp.out;
      // Help text goes only to stdout.
      EXPECT_TRUE(commandHelp.err.empty()) << commandHelp.err;
    }
  }
  // The result is a set, so a count of 1 means the option is named at least once.
  const std::set<std::string> writeOptions = OptionWords(test::RunCli(home.path(), {"write", "--help"}).out);
  for (const char* option : {"--title", "--dir-format", "--root", "--lyrics-file", "--tag", "--keep-times"}) {
    EXPECT_EQ(writeOptions.count(option), 1u) << option;
  }
}

// "--opt=value" reads as "--opt value"; "--" ends the options, so a PATH may start with
// "-"; the options of virelo-cli itself may follow the command.
TEST(CommandLine, OptionFormsAndTheEndOfTheOptions) {
  TempDir home;
  const std::string music = home / "music";
  test::MakeFolder(music);
  // A file named "-h.mp3" would be read as the help option unless it comes after "--".
  test::WriteFile(music + "/-h.mp3", test::Concat({test::Id3v2Tag({{"TIT2", "Dash"}}), test::Frames(3)}));
  test::WriteFile(music + "/[a,b].mp3", test::Concat({test::Id3v2Tag({{"TIT2", "Brackets"}}), test::Frames(3)}));
  // Quoted, tab-separated fields ending in CRLF, with the header row first. "-h.mp3" comes before
  // "[a,b].mp3" because '-' is 0x2D and '[' is 0x5B.
  const std::string expected = "\"FileName\"\t\"Title\"\r\n\"-h.mp3\"\t\"Dash\"\r\n\"[a,b].mp3\"\t\"Brackets\"\r\n";

  const test::CliRun spaced = test::RunCli(home.path(), {"list", "--tag", "v2", "--columns", "FileName,Title", music});
  EXPECT_EQ(spaced.out, expected) << spaced.err;
  const test::CliRun joined = test::RunCli(home.path(), {"list", "--tag=v2", "--columns=FileName,Title", music});
  EXPECT_EQ(joined.out, expected) << joined.err;
  // -q and --settings are program-level options, placed here after the command.
  const test::CliRun after = test::RunCli(home.path(), {"list", "--columns=FileName", "-q", "--settings", home / "s.ini", music});
  EXPECT_EQ(after.exitCode, 0) << after.err;
  EXPECT_TRUE(after.err.empty()) << after.err;

  // Relative PATHs that look like options, given after "--", one word each.
  char before[4096];
  // The working directory is saved so it can be restored once the relative PATHs below have been
  // resolved.
  ASSERT_NE(::getcwd(before, sizeof before), nullptr);
  ASSERT_EQ(::chdir(music.c_str()), 0);
  const test::CliRun dashed =
      test::RunCli(home.path(), {"list", "--tag", "v2", "--columns", "FileName,Title", "--", "-h.mp3", "[a,b].mp3"});
  // The directory is restored before any EXPECT, so the later absolute-path runs are unaffected.
  ASSERT_EQ(::chdir(before), 0);
  EXPECT_EQ(dashed.exitCode, 0) << dashed.err;
  EXPECT_EQ(dashed.out, expected);
  // A title in square brackets, with a comma, is one value, and a value may start with "-".
  const test::CliRun written = test::RunCli(home.path(), {"write", "--tag", "v2", "--title", "[Live, 1999]", "--artist", "-x",
                                                          music + "/[a,b].mp3"});
  EXPECT_EQ(written.exitCode, 0) << written.err;
  EXPECT_EQ(test::RunCli(home.path(), {"list", "--tag", "v2", "--columns", "Title,Artist", music + "/[a,b].mp3"}).out,
            "\"Title\"\t\"Artist\"\r\n\"[Live, 1999]\"\t\"-x\"\r\n");
}

TEST(CommandLine, WrongWordsAreUsageErrorsOfOneLine) {
  TempDir home;
  const std::string music = home / "music";
  test::MakeFolder(music);
  test::WriteFile(music + "/a.mp3", test::Frames(3));
  // Each case pairs the argument words with a text that stderr must contain.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{}, "no command given"},
      {{"--bogus", "list", music}, "unknown option"},
      {{"bogus", music}, "unknown command bogus"},
      {{"list", "--bogus", music}, "unknown option for list: --bogus"},
      {{"write", "--title"}, "--title"},
      {{"list", "--tag=v3", music}, "--tag takes v1 or v2, not v3"},
      {{"list", "--format", "xml", music}, "--format takes text or json"},
      {{"write", "-0", "--title", "X", music}, "-0 needs --files-from"},
  };
  for (const auto& [words, message] : cases) {
    const test::CliRun run = test::RunCli(home.path(), words);
    // Usage errors exit with 2, print nothing on stdout and print exactly one newline-terminated
    // line on stderr.
    EXPECT_EQ(run.exitCode, 2) << message;
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
  }
}

// The shell completions offer every command and every option that --help names.
TEST(CommandLine, CompletionsNameEveryCommandAndOption) {
  TempDir home;
  const std::set<std::string> options = HelpOptions(home);
  // More than 30 options guards against a help parse that finds almost nothing, which would let
  // every check below pass without testing anything.
  ASSERT_GT(options.size(), 30u);
  for (const char* file : {"/data/completion/virelo-cli.bash", "/data/completion/_virelo-cli"}) {
    const std::string completion = ReadText(std::string(VIRELO_SOURCE_DIR) + file);
    ASSERT_FALSE(completion.empty()) << file;
    const std::set<std::string> named = OptionWords(completion);
    // Every option named by any --help must also be an option word of the completion file.
    for (const std::string& option : options) EXPECT_EQ(named.count(option), 1u) << file << " lacks " << option;
    for (const std::string& command : kCommands) {
      // The command must be bounded by a space, quote or parenthesis on each side. This means
      // "clean" inside "clean-names" would not match.
      EXPECT_TRUE(std::regex_search(completion, std::regex("[ '(]" + command + "[ ):']"))) << file << " lacks " << command;
    }
  }
  // Bash runs the completion: commands, a command's options, and the values of an option.
  const std::string script = std::string(VIRELO_SOURCE_DIR) + "/data/completion/virelo-cli.bash";
  // complete_words copies its arguments into COMP_WORDS and points COMP_CWORD at the last one. It
  // then calls _virelo_cli and prints COMPREPLY on one line. The three calls cover a command
  // prefix, an option prefix after a command, and an empty word after --format.
  test::WriteFile(home / "complete.sh", "source '" + script + "'\n" + R"(
complete_words() { COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMPREPLY=(); _virelo_cli; echo "${COMPREPLY[*]}"; }
complete_words virelo-cli cl
complete_words virelo-cli -q write --lyr
complete_words virelo-cli export --format ''
)");
  // One output line for each call above, in the same order.
  EXPECT_EQ(test::ShellOutput("bash '" + (home / "complete.sh") + "'"),
            "clean-names clean-v1\n--lyrics --lyrics-file\ntext json\n");
}

// The manual names the same options as --help, every column name, and "--"; it names no
// installed path for other documents.
TEST(CommandLine, ManualNamesTheOptionsOfHelpAndTheColumns) {
  TempDir home;
  std::string manual = ReadText(std::string(VIRELO_SOURCE_DIR) + "/docs/virelo-cli.1");
  ASSERT_FALSE(manual.empty());
  // The roff text as it reads: "\-" is a dash, and font changes ("\fB") stand between words.
  for (std::size_t at = manual.find("\\-"); at != std::string::npos; at = manual.find("\\-", at)) manual.erase(at, 1);
  // Replacing each font change with a space gives "\fB--tag\fR" a word boundary, so the option
  // pattern can match it.
  manual = std::regex_replace(manual, std::regex(R"(\\f[BIR])"), " ");
  std::set<std::string> manualOptions = OptionWords(manual);
  // Dashes of ranges and prose that the option pattern also catches.
  std::erase_if(manualOptions, [](const std::string& word) { return word.rfind("--", 0) != 0 && word.size() != 2; });
  // Exact equality: the manual may name neither fewer nor more options than the help texts
  // together.
  EXPECT_EQ(manualOptions, HelpOptions(home));
  for (const char* column : {"FileName", "Title", "Artist", "Album", "Year", "Comment", "Track", "Genre", "FilePath",
                             "TagInfo", "FileSize", "HeaderPosition", "Length", "MPEGVersion", "Bitrate", "Frequency",
                             "Mode", "Frames", "CRC", "Copyright", "Original", "Emphasis", "Lyrics", "Picture",
                             "Status"}) {
    // The check is a plain substring search, so each column name only has to appear somewhere in
    // the manual.
    EXPECT_NE(manual.find(column), std::string::npos) << column;
  }
  // After the "\-" stripping, a roff ".B \-\-" line reads ".B --".
  EXPECT_NE(manual.find("\n.B --\n"), std::string::npos) << "the manual explains \"--\"";
  const std::string seeAlso = manual.substr(manual.find(".SH SEE ALSO"));
  // Nothing after the SEE ALSO heading may name a path under /usr/.
  EXPECT_EQ(seeAlso.find("/usr/"), std::string::npos) << seeAlso;
}

}  // namespace
}  // namespace virelo
