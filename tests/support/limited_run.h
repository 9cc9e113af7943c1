// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/resource.h>

#include <string>
#include <vector>

#include "support/cli_runner.h"

namespace virelo::test {

// Runs the built virelo-cli as RunCli does (home folder `home`, no player on the search
// path), with one resource limit lowered for it alone, as "ulimit" would before the
// command: RLIMIT_NOFILE for few free descriptors, RLIMIT_AS for little memory.
CliRun RunCliWithLimit(const std::string& home, const std::vector<std::string>& words, int resource, rlim_t limit);

}  // namespace virelo::test
