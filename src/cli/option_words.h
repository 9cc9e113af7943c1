// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace virelo::cli {

// The words of the command line as the parser takes them: in reverse order, without the
// program's name, each word in square brackets marked so that the parser keeps it whole
// (it would read "[a,b]" as the list of "a" and "b"). The options below take the mark off.
std::vector<std::string> ParserWords(int argc, char** argv);

// Adds an option that takes one value: given twice, the last one counts, and the value is
// taken exactly as typed (a text in square brackets is no list).
CLI::Option* AddValue(CLI::App& command, const std::string& names, std::string& value, const std::string& help);
CLI::Option* AddValue(CLI::App& command, const std::string& names, std::optional<std::string>& value,
                      const std::string& help);

// Adds the PATHs of a command: every word that is no option, and every word after "--".
void AddPaths(CLI::App& command, std::vector<std::string>& paths);

}  // namespace virelo::cli
