// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_reporter.h"

#include <cstdio>

#include "cli/terminal_text.h"

namespace virelo::cli {

void CliReporter::message(const std::string& text) {
  // Message-box texts may end in a line break of their own; print each as one line, with
  // the control characters a tag or a file name may have brought in escaped.
  std::string line = text;
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  std::fprintf(stderr, "%s\n", ForTerminal(line).c_str());
}

bool CliReporter::confirm(const std::string& text) {
  // A script cannot answer: commands that need a yes take an explicit option instead.
  message(text);
  return false;
}

}  // namespace virelo::cli
