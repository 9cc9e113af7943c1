#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "cli/commands.h"
#include "cli/terminal_text.h"
#include "codecs/id3v2.h"
#include "model/file_failure.h"
#include "platform/file_error.h"
#include "platform/file_refused.h"

namespace {

const char* const kUsage =
    "usage: virelo-cli [--settings FILE] [--recurse] COMMAND [OPTIONS] PATH...\n"
    "commands:\n"
    "  list [--tag v1|v2|v1,v2] [--columns LIST] PATH...\n"
    "                                                 print the ID3v1.1 or ID3v2.x list, or both\n"
    "                                                 (v1,v2: each list with its header, one load)\n"
    "  settings --list | --save                       print or rewrite the settings file\n"
    "  write [--tag v1|v2] [--title T] [--artist A] [--album A] [--year Y] [--comment C]\n"
    "        [--track N] [--genre G] [--format F] [--dir-format D] PATH...\n"
    "                                                 write the given fields, or tag from names\n"
    "  write --tag lyrics (--lyrics TEXT | --lyrics-file F) PATH...   write the lyrics\n"
    "  export [--tag v1|v2] --output FILE.txt [--columns LIST] PATH...   export the list\n"
    "  rename [--tag v1|v2|lyrics] [--format F] [--dir-format D] [--leading-zeros A,B]\n"
    "         [--append-bitrate] [--append-mode] PATH...   rename and move files along formats\n"
    "  mkdirs [--tag v1|v2] --dir-format D PATH...       move files into folders built from tags\n"
    "  case [--tag v1|v2|lyrics] PATH...                 correct the letter case of the tags\n"
    "  clean-names PATH...                                correct the letter case of file names\n"
    "  copy --to v2|v1 [--fields title,artist,album,year,comment,genre,track] PATH...\n"
    "                                                 copy tags from one version to the other\n"
    "  sync PATH...                                       fill each tag version from the other\n"
    "  remove [--tag v1|v2|lyrics] PATH...               remove the ID3v1.1 or ID3v2 tags, or the lyrics\n"
    "  remove-non-id3 PATH...                             remove Lyrics3 and APE tags behind the audio\n"
    "  clean-v1 PATH...                                   clean the padding of ID3v1.1 tags\n"
    "  delete --yes PATH...                               move the files to the trash\n"
    "operation options: --keep-times | --no-keep-times (override \"bTime\" for this run)\n";

struct Command {
  const char* name;
  int (*run)(const virelo::cli::GlobalOptions&, const std::vector<std::string>&);
};

const Command kCommands[] = {
    {"list", virelo::cli::RunList},
    {"settings", virelo::cli::RunSettings},
    {"write", virelo::cli::RunWrite},
    {"export", virelo::cli::RunExport},
    {"rename", virelo::cli::RunRename},
    {"mkdirs", virelo::cli::RunMkdirs},
    {"case", virelo::cli::RunCase},
    {"clean-names", virelo::cli::RunCleanNames},
    {"copy", virelo::cli::RunCopy},
    {"sync", virelo::cli::RunSync},
    {"remove", virelo::cli::RunRemove},
    {"remove-non-id3", virelo::cli::RunRemoveNonID3},
    {"clean-v1", virelo::cli::RunCleanV1},
    {"delete", virelo::cli::RunDelete},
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

}  // namespace

int main(int argc, char** argv) {
  using namespace virelo::cli;
  std::vector<std::string> words(argv + 1, argv + argc);
  GlobalOptions global;
  size_t i = 0;
  try {
    for (; i < words.size() && words[i].rfind("--", 0) == 0; ++i) {
      if (words[i] == "--recurse") {
        global.recurse = true;
      } else if (words[i] == "--settings") {
        if (i + 1 >= words.size()) throw UsageError("--settings needs a file name");
        global.settingsPath = words[++i];
      } else if (words[i] == "--help") {
        std::fputs(kUsage, stdout);
        return kExitOk;
      } else {
        throw UsageError("unknown option " + words[i]);
      }
    }
    if (i >= words.size()) throw UsageError("no command given");
    for (const Command& c : kCommands) {
      if (words[i] == c.name) {
        return c.run(global, std::vector<std::string>(words.begin() + static_cast<long>(i) + 1, words.end()));
      }
    }
    throw UsageError("unknown command " + words[i]);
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
