// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "operations/export_list.h"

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

// The --columns and --format options of the commands that print or write a list.
struct ListOutputOptions {
  std::optional<std::string> columns;  // --columns LIST: names or numbers
  std::string format = "text";         // --format text | json
  // The layout --format names; a usage error for any other word.
  ExportFormat layout() const;
};

// Adds --columns and --format; `verb` says what the command does with the list ("print",
// "write") and `defaultColumns` which columns it takes without --columns.
void AddListOutputOptions(CLI::App& command, ListOutputOptions& output, const std::string& verb,
                          const std::string& defaultColumns);

// Adds the PATHs of a command: every word that is no option, and every word after "--".
void AddPaths(CLI::App& command, std::vector<std::string>& paths);

}  // namespace virelo::cli
