// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "support/cli_runner.h"
#include "support/mp3_builder.h"
#include "support/temp_dir.h"

namespace virelo {
namespace {

using test::TempDir;

// Runs virelo-cli on a terminal (a pseudo-terminal holds its stdout and stderr) and
// returns what the terminal showed.
std::string RunOnTerminal(const std::string& home, const std::vector<std::string>& words) {
  int master = -1;
  const pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
  if (pid == 0) {
    ::setenv("HOME", home.c_str(), 1);
    ::unsetenv("VIRELO_SETTINGS");
    ::unsetenv("XDG_CONFIG_HOME");
    std::vector<char*> argv{const_cast<char*>(VIRELO_CLI_PATH)};
    for (const auto& w : words) argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);
    ::execv(VIRELO_CLI_PATH, argv.data());
    ::_exit(127);
  }
  std::string shown;
  char buffer[4096];
  for (ssize_t n; (n = ::read(master, buffer, sizeof buffer)) > 0;) shown.append(buffer, static_cast<size_t>(n));
  ::close(master);
  ::waitpid(pid, nullptr, 0);
  return shown;
}

// The run waits for the first file, whose lock this test holds for longer than the bar's
// delay, so that the bar is due when the run goes on.
template <typename Run>
auto RunWhileFileIsLocked(const std::string& path, Run run) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  EXPECT_EQ(::flock(fd, LOCK_EX), 0);
  std::thread release([fd] {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ::flock(fd, LOCK_UN);
    ::close(fd);
  });
  auto result = run();
  release.join();
  return result;
}

// The progress bar ("\r[###   ] 1/2") shows on a terminal in a long run, never on
// stderr that is no terminal, and not with -q.
TEST(ProgressBar, ShowsOnATerminalOnlyAndNotWhenQuiet) {
  TempDir home;
  const std::string music = home / "music";
  test::MakeFolder(music);
  for (const char* name : {"a.mp3", "b.mp3"}) test::WriteFile(music + "/" + name, test::Frames(3));
  const std::vector<std::string> write = {"write", "--tag", "v2", "--title", "T", music};

  const std::string terminal = RunWhileFileIsLocked(music + "/a.mp3", [&] { return RunOnTerminal(home.path(), write); });
  EXPECT_NE(terminal.find("] 1/2"), std::string::npos) << terminal;
  EXPECT_NE(terminal.find("Status: Mass Tagged 2 of 2 Files"), std::string::npos) << terminal;

  const test::CliRun piped = RunWhileFileIsLocked(music + "/a.mp3", [&] { return test::RunCli(home.path(), write); });
  EXPECT_EQ(piped.err, "Status: Mass Tagged 2 of 2 Files\n");

  std::vector<std::string> quiet = write;
  quiet.insert(quiet.begin(), "-q");
  const std::string quietTerminal =
      RunWhileFileIsLocked(music + "/a.mp3", [&] { return RunOnTerminal(home.path(), quiet); });
  EXPECT_EQ(quietTerminal, "");
}

}  // namespace
}  // namespace virelo
