// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace virelo::test {

// strace, as the tests that count or order system calls run it.
inline constexpr const char* kStrace = "/usr/bin/strace";

// True when strace is installed and may trace here (a container may refuse ptrace).
bool CanTrace();

// The lines of a trace log, one traced call a line, in the order they were made.
std::vector<std::string> TraceLines(const std::string& logPath);

// The ID3v2 title of a file as mutagen reads it, with its line end ("<title>\n"), or
// mutagen's error text.
std::string MutagenTitle(const std::string& path);

}  // namespace virelo::test
