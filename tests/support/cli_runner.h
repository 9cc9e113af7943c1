// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace virelo::test {

// What one run of virelo-cli printed and returned.
struct CliRun {
  int exitCode = -1;  // -1 when it did not exit normally
  std::string out;
  std::string err;
};

// Runs the built virelo-cli with `words` as its arguments, with `home` as its home folder
// (so no settings file or trash of the machine's user is touched) and no player on the
// search path; `env` is a list of NAME=value assignments added to its environment.
CliRun RunCli(const std::string& home, const std::vector<std::string>& words,
              const std::vector<std::string>& env = {});

// The same run with `input` on its standard input (the bytes as given, NULs included).
CliRun RunCliWithInput(const std::string& home, const std::vector<std::string>& words, const std::string& input);

}  // namespace virelo::test
