// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/child_process.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>

namespace virelo::test {

namespace {
constexpr uid_t kNobody = 65534;
}

namespace {

// Forks, runs `prepare` and then `body` in the child, and returns the child's exit code:
// `body`'s result, or the code given for each way the child can end without one.
struct ChildCodes {
  int notPrepared;
  int threw;
  int abnormal;
};

int RunForked(const std::function<bool()>& prepare, const std::function<int()>& body, ChildCodes codes) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (!prepare()) ::_exit(codes.notPrepared);
    int code = codes.threw;
    try {
      code = body();
    } catch (...) {
    }
    ::_exit(code);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : codes.abnormal;
}

}  // namespace

int RunAsUnprivilegedUser(const std::function<int()>& body) {
  const auto dropRights = [] {
    return ::geteuid() != 0 || (::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0);
  };
  return RunForked(dropRights, body, {100, 101, 102});
}

int RunInChild(const std::function<int()>& body) {
  return RunForked([] { return true; }, body, {100, 100, 101});
}

std::string ShellOutput(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
    ::pclose(pipe);
  }
  return out;
}

}  // namespace virelo::test
