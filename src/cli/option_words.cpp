// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/option_words.h"

#include <CLI/CLI.hpp>

#include "cli/commands.h"

namespace virelo::cli {

namespace {

// Stands before a word in square brackets. A word never holds a NUL byte, so the mark
// cannot be mistaken for part of one.
constexpr char kWholeWordMark = '\0';

std::string WithoutMark(std::string word) {
  if (!word.empty() && word.front() == kWholeWordMark) word.erase(0, 1);
  return word;
}

CLI::Option* OneValue(CLI::Option* option) {
  return option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
      ->allow_extra_args(false)
      ->type_name("TEXT")
      ->transform(WithoutMark, "", "");
}

}  // namespace

std::vector<std::string> ParserWords(int argc, char** argv) {
  std::vector<std::string> words;
  for (int i = argc - 1; i > 0; --i) {
    std::string word = argv[i];
    if (word.size() >= 2 && word.front() == '[' && word.back() == ']') word.insert(word.begin(), kWholeWordMark);
    words.push_back(std::move(word));
  }
  return words;
}

CLI::Option* AddValue(CLI::App& command, const std::string& names, std::string& value, const std::string& help) {
  return OneValue(command.add_option(names, value, help));
}

CLI::Option* AddValue(CLI::App& command, const std::string& names, std::optional<std::string>& value,
                      const std::string& help) {
  return OneValue(command.add_option_function<std::string>(
      names, [&value](const std::string& text) { value = text; }, help));
}

ExportFormat ListOutputOptions::layout() const {
  if (format == "text") return ExportFormat::tabText;
  if (format == "json") return ExportFormat::json;
  throw UsageError("--format takes text or json, not " + format);
}

void AddListOutputOptions(CLI::App& command, ListOutputOptions& output, const std::string& verb,
                          const std::string& defaultColumns) {
  AddValue(command, "--columns", output.columns,
           "the columns to " + verb + ", by name or number (default: " + defaultColumns + ")")
      ->type_name("LIST");
  AddValue(command, "--format", output.format, verb + " tab-delimited text (default) or JSON Lines")
      ->type_name("text|json");
}

void AddPaths(CLI::App& command, std::vector<std::string>& paths) {
  // One word is one PATH, whatever it holds: a folder named "[a,b]" is no list (ParserWords).
  command.add_option("PATH", paths, "MP3 files and folders")->type_name("")->transform(WithoutMark, "", "");
}

}  // namespace virelo::cli
