// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/cli_runner.h"

#include <sys/wait.h>

#include <cstdio>

#include "support/temp_dir.h"

namespace virelo::test {

namespace {

// The word is wrapped in single quotes so the shell takes it literally, and each embedded quote
// becomes '\'' (close, escaped quote, reopen); for example, it's becomes 'it'\''s'.
std::string Quote(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

CliRun Run(const std::string& home, const std::vector<std::string>& words, const std::vector<std::string>& env,
           const std::string* input) {
  const std::string errPath = home + "/.virelo-cli-stderr";
  // env -u clears the variables that could point the CLI at other settings or data folders. HOME
  // is then set to the test's folder, and PATH is set so that no program can be found on it.
  std::string command = "env -u VIRELO_SETTINGS -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME=" + Quote(home) +
                        " PATH=/nonexistent";
  // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on " " + std::string.
  const auto addWord = [&command](const char* separator, const std::string& word) {
    command += separator;
    command += Quote(word);
  };
  // The assignments come before the program path so that env puts them into the CLI's environment
  // instead of passing them as arguments.
  for (const auto& assignment : env) addWord(" ", assignment);
  addWord(" ", VIRELO_CLI_PATH);
  for (const auto& word : words) addWord(" ", word);
  // popen captures only standard output, so standard error goes to a file in the home folder and
  // is read back after pclose.
  addWord(" 2>", errPath);
  // A read-mode pipe has no way to feed the child, so the input is written to a file and
  // redirected in, with its bytes kept as given.
  if (input) {
    const std::string inPath = home + "/.virelo-cli-stdin";
    WriteFile(inPath, *input);
    addWord(" <", inPath);
  }

  CliRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  // When popen fails, the result keeps exitCode -1 and empty outputs.
  if (!pipe) return run;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  // pclose waits for the shell and returns its wait status. A run that did not end with exit() is
  // reported as -1.
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  const Bytes err = ReadFile(errPath);
  run.err.assign(err.begin(), err.end());
  return run;
}

}  // namespace

CliRun RunCli(const std::string& home, const std::vector<std::string>& words, const std::vector<std::string>& env) {
  return Run(home, words, env, nullptr);
}

CliRun RunCliWithInput(const std::string& home, const std::vector<std::string>& words, const std::string& input) {
  return Run(home, words, {}, &input);
}

}  // namespace virelo::test
