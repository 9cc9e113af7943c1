// SPDX-License-Identifier: GPL-3.0-or-later
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstring>
#include <exception>
#include <map>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "cli/commands.h"
#include "cli/option_words.h"
#include "cli/terminal_text.h"
#include "codecs/id3v2.h"
#include "model/file_failure.h"
#include "platform/file_error.h"
#include "platform/file_refused.h"

namespace {

struct Command {
  const char* name;
  const char* help;
  virelo::cli::CommandAdder add;
};

const Command kCommands[] = {
    {"list", "print the ID3v1.1 or ID3v2.x list, or both", virelo::cli::AddList},
    {"settings", "print or rewrite the settings file", virelo::cli::AddSettings},
    {"write", "write the given fields, tag from names, or write the lyrics", virelo::cli::AddWrite},
    {"export", "export the list to a file", virelo::cli::AddExport},
    {"rename", "rename and move files along formats", virelo::cli::AddRename},
    {"mkdirs", "move files into folders built from tags", virelo::cli::AddMkdirs},
    {"case", "correct the letter case of the tags", virelo::cli::AddCase},
    {"clean-names", "correct the letter case of file names", virelo::cli::AddCleanNames},
    {"copy", "copy tags from one version to the other", virelo::cli::AddCopy},
    {"sync", "fill each tag version from the other", virelo::cli::AddSync},
    {"remove", "remove the ID3v1.1 or ID3v2 tags, or the lyrics", virelo::cli::AddRemove},
    {"remove-non-id3", "remove Lyrics3 and APE tags behind the audio", virelo::cli::AddRemoveNonID3},
    {"clean-v1", "clean the padding of ID3v1.1 tags", virelo::cli::AddCleanV1},
    {"delete", "move the files to the trash", virelo::cli::AddDelete},
    {"picture", "set, extract or remove the front cover", virelo::cli::AddPicture},
};

// What a failure that ends the command says (call inside a catch block). The program's
// own exceptions carry sentences for the user. Memory running out and the exceptions of
// the libraries are told in words: their own texts are type or function names
// ("std::bad_alloc", "vector::reserve") that mean nothing to a user.
std::string FailureText() {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return "not enough memory to finish the command";
  } catch (const virelo::FileError& e) {
    return e.what();
  } catch (const virelo::FileRefused& e) {
    return e.what();
  } catch (const virelo::ID3v2Error& e) {
    return e.what();
  } catch (const virelo::FileFailure& e) {
    return e.status().GetStatusText();
  } catch (const std::system_error& e) {
    return e.what();
  } catch (...) {
    return "an internal error stopped the command";
  }
}

// The words the parser could not place: an unknown option, or an unknown command (a word
// before any command). Said in one line.
std::string UnplacedWords(const CLI::App& app, const CLI::App* command) {
  const std::vector<std::string> words = app.remaining();
  std::string first = words.front();
  if (!first.empty() && first.front() == '\0') first.erase(0, 1);  // the mark of ParserWords
  if (command) return "unknown option for " + command->get_name() + ": " + first;
  if (first.rfind('-', 0) == 0) return "unknown option " + first;
  return "unknown command " + first;
}

// The command line: the options of virelo-cli itself, and each command with its options;
// `runs` receives what runs each command once the line is read.
void BuildCommandLine(CLI::App& app, virelo::cli::GlobalOptions& global,
                      std::map<const CLI::App*, virelo::cli::CommandRun>& runs) {
  using namespace virelo::cli;
  app.set_version_flag("--version", "virelo-cli " VIRELO_VERSION, "print the version and exit");
  app.set_help_flag("-h,--help", "print the commands and options and exit");
  app.require_subcommand(0, 1);
  app.footer(
      "Each COMMAND takes MP3 files and folders (PATH...); virelo-cli COMMAND --help lists its options.\n"
      "Exit status: 0 every file succeeded, 1 some file failed or a folder could not be read, 2 usage error.\n");
  app.allow_extras();  // told in our own words (UnplacedWords)
  AddValue(app, "--settings", global.settingsPath, "read the settings from FILE")->type_name("FILE");
  app.add_flag("--recurse", global.recurse, "load the MP3 files of subfolders too");
  app.add_flag("-q,--quiet", global.quiet, "print no status line and no progress bar");
  AddValue(app, "--files-from", global.filesFrom, "read more PATHs from FILE, one a line (- standard input)")
      ->type_name("FILE");
  app.add_flag("-0,--null", global.nullSeparated, "the PATHs of --files-from end in NUL bytes, not line ends");
  AddValue(app, "--id3v1-encoding", global.id3v1Encoding,
           "read and write ID3v1 and Lyrics3 texts in code page NAME (an iconv name such as WINDOWS-1251; "
           "default: the setting, ISO-8859-1)")
      ->type_name("NAME");
  for (const Command& c : kCommands) {
    CLI::App* command = app.add_subcommand(c.name, c.help);
    command->fallthrough();  // the options above may follow the command too
    // A short option made of a digit is read as a PATH unless the command itself has it.
    command->add_flag("-0,--null", global.nullSeparated, "the PATHs of --files-from end in NUL bytes");
    command->footer("The options of virelo-cli itself (--settings, --recurse, -q, --files-from, -0, "
                    "--id3v1-encoding) may follow the command too; \"--\" ends the options.\n");
    runs[command] = c.add(*command, global);
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace virelo::cli;
  GlobalOptions global;
  CLI::App app("Reads and changes the ID3 tags of MP3 files.", "virelo-cli");
  std::map<const CLI::App*, CommandRun> runs;
  BuildCommandLine(app, global, runs);
  try {
    try {
      std::vector<std::string> words = ParserWords(argc, argv);
      app.parse(words);
    } catch (const CLI::ParseError& e) {
      if (e.get_exit_code() == 0) return app.exit(e);  // --help, --version: on stdout
      throw UsageError(e.what());
    }
    const std::vector<CLI::App*> chosen = app.get_subcommands();
    const CLI::App* command = chosen.empty() ? nullptr : chosen.front();
    if (!app.remaining().empty()) throw UsageError(UnplacedWords(app, command));
    if (!command) throw UsageError("no command given");
    if (global.nullSeparated && !global.filesFrom) throw UsageError("-0 needs --files-from");
    UseID3v1EncodingOf(global);
    return runs.at(command)();
  } catch (const UsageError& e) {
    std::fprintf(stderr, "virelo-cli: %s (see virelo-cli --help)\n", ForTerminal(e.what()).c_str());
    return kExitUsage;
  } catch (const CommandStopped&) {
    return kExitSomeFailed;
  } catch (...) {
    std::fprintf(stderr, "virelo-cli: %s\n", ForTerminal(FailureText()).c_str());
    return kExitSomeFailed;
  }
}
