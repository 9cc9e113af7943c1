// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/limited_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/temp_dir.h"

namespace virelo::test {

namespace {

// In the child: the output files, the limit, then the program itself. Only calls that are
// safe after fork().
[[noreturn]] void RunChild(const std::string& outPath, const std::string& errPath, std::vector<char*>& argv,
                           std::vector<char*>& envp, int resource, rlim_t limit) {
  // Both files are opened before the limit is lowered, so a small RLIMIT_NOFILE cannot stop the
  // redirection itself.
  const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // The child exits with 126 on any setup failure before execve, and with 127 when execve itself
  // returns.
  if (out < 0 || err < 0 || ::dup2(out, STDOUT_FILENO) < 0 || ::dup2(err, STDERR_FILENO) < 0) ::_exit(126);
  ::close(out);
  ::close(err);
  // The current limits are read first so that only the soft limit changes and the hard limit stays
  // as it was. setrlimit fails when `limit` is above the hard limit.
  rlimit lowered{};
  if (::getrlimit(resource, &lowered) != 0) ::_exit(126);
  lowered.rlim_cur = limit;
  if (::setrlimit(resource, &lowered) != 0) ::_exit(126);
  ::execve(argv[0], argv.data(), envp.data());
  ::_exit(127);
}

}  // namespace

// There is no shell and no env here: execve gets exactly these two variables, so nothing else from
// the test's environment reaches the CLI.
CliRun RunCliWithLimit(const std::string& home, const std::vector<std::string>& words, int resource, rlim_t limit) {
  std::vector<std::string> args{VIRELO_CLI_PATH};
  args.insert(args.end(), words.begin(), words.end());
  std::vector<std::string> env{"HOME=" + home, "PATH=/nonexistent"};
  std::vector<char*> argv, envp;
  // The pointers point into the strings of `args` and `env`, so they must be built before fork.
  // The child's copy of memory keeps them valid until execve.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const std::string outPath = home + "/.virelo-cli-stdout";
  const std::string errPath = home + "/.virelo-cli-stderr";

  CliRun run;
  const pid_t child = ::fork();
  // When fork fails, the result keeps exitCode -1 and empty outputs.
  if (child < 0) return run;
  if (child == 0) RunChild(outPath, errPath, argv, envp, resource, limit);
  int status = 0;
  ::waitpid(child, &status, 0);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // Both outputs are read from their files only after waitpid, once the child can no longer write.
  const Bytes out = ReadFile(outPath);
  const Bytes err = ReadFile(errPath);
  run.out.assign(out.begin(), out.end());
  run.err.assign(err.begin(), err.end());
  return run;
}

}  // namespace virelo::test
