#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "cli/commands.h"

namespace {

const char* const kUsage =
    "usage: virelo-cli [--settings FILE] [--recurse] COMMAND [OPTIONS] PATH...\n"
    "commands:\n"
    "  list [--tag v1|v2] [--columns LIST] PATH...   print the ID3v1.1 or ID3v2.x list\n"
    "  settings --list | --save                       print or rewrite the settings file\n"
    "  write [--tag v1|v2] [--title T] [--artist A] [--album A] [--year Y] [--comment C]\n"
    "        [--track N] [--genre G] [--format F] [--dir-format D] PATH...\n"
    "                                                 write the given fields, or tag from names\n"
    "  write --tag lyrics (--lyrics TEXT | --lyrics-file F) PATH...   write the lyrics\n"
    "  export [--tag v1|v2] --output FILE.txt [--columns LIST] PATH...   export the list\n"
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
};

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
    std::fprintf(stderr, "virelo-cli: %s (see virelo-cli --help)\n", e.what());
    return kExitUsage;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "virelo-cli: %s\n", e.what());
    return kExitSomeFailed;
  }
}
