// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace virelo {

// A program and its arguments, started directly (never through a shell).
struct ProgramCall {
  std::string program;
  std::vector<std::string> arguments;
};

// Splits a command line as the setting "EnqueueCommand" stores it into words. Words are
// separated by spaces and tabs; a stretch in double quotes belongs to one word, spaces
// included, and the quotes themselves are dropped; a backslash before `"` or `\` stands
// for that character, any other backslash is kept. Nothing else is special: no variables,
// no globbing, no single quotes, no redirection. An unclosed quote runs to the end.
std::vector<std::string> SplitCommandWords(std::string_view command);

// The call that hands one file to the player: the words of `command`, then `path` as one
// more argument exactly as given. Empty program when `command` has no words.
ProgramCall EnqueueCall(std::string_view command, const std::string& path);

}  // namespace virelo
