// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/traced_run.h"

#include <unistd.h>

#include <sstream>

#include "support/child_process.h"

namespace virelo::test {

bool CanTrace() {
  // The echo runs only when strace exits with status 0 after tracing /bin/true, so the output is
  // "traced\n" only when tracing really works here.
  return ::access(kStrace, X_OK) == 0 &&
         ShellOutput(std::string(kStrace) + " -qq -o /dev/null /bin/true >/dev/null 2>&1 && echo traced") == "traced\n";
}

std::vector<std::string> TraceLines(const std::string& logPath) {
  // Reads the log through the shell, with the path in single quotes; getline drops each line end.
  std::istringstream in(ShellOutput("cat '" + logPath + "'"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string MutagenTitle(const std::string& path) {
  return ShellOutput(
      "/usr/bin/python3 -c 'import sys\n"
      "from mutagen.id3 import ID3\n"
      "print(ID3(sys.argv[1])[\"TIT2\"].text[0])' '" + path + "' 2>&1");
}

}  // namespace virelo::test
