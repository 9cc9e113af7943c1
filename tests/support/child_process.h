// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

namespace virelo::test {

// Runs `body` in a child process that has given up root rights and every group but
// nobody's (65534), so that file permissions and ownership rules hold also when the tests
// run as root. Returns the child's exit code (100: rights could not be dropped, 101: the
// body threw, 102: the child did not exit normally).
int RunAsUnprivilegedUser(const std::function<int()>& body);

// Runs `body` in a child process and returns its exit code (100 when it threw, 101 when it
// did not exit normally): for tests that change what the whole process may use.
int RunInChild(const std::function<int()>& body);

// What a shell command wrote to its standard output (and what it sends there).
std::string ShellOutput(const std::string& command);

}  // namespace virelo::test
