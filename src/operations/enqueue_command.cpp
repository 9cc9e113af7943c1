// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/enqueue_command.h"

namespace virelo {

namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::vector<std::string> SplitCommandWords(std::string_view command) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  bool quoted = false;
  for (std::size_t i = 0; i < command.size(); ++i) {
    const char c = command[i];
    // Only a backslash before `"` or `\` escapes. Example: a\"b gives the word a"b without
    // starting a quote. A trailing backslash, or one before any other character, falls to the last
    // branch and is kept.
    if (c == '\\' && i + 1 < command.size() && (command[i + 1] == '"' || command[i + 1] == '\\')) {
      word += command[++i];
      inWord = true;
    } else if (c == '"') {
      // An empty pair of quotes still makes a (empty) word.
      quoted = !quoted;
      inWord = true;
    } else if (IsSeparator(c) && !quoted) {
      // A word is pushed only when `inWord` is set, so runs of separators add no words, while ""
      // still adds one empty word.
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(std::move(word));
  return words;
}

ProgramCall EnqueueCall(std::string_view command, const std::string& path) {
  std::vector<std::string> words = SplitCommandWords(command);
  ProgramCall call;
  // A command with no words gives an empty program and no arguments; `path` is not added.
  if (words.empty()) return call;
  call.program = std::move(words.front());
  // Example: "player -q" with path "/m/a b.mp3" gives program "player" and arguments "-q" and
  // "/m/a b.mp3".
  call.arguments.assign(std::make_move_iterator(words.begin() + 1), std::make_move_iterator(words.end()));
  call.arguments.push_back(path);
  return call;
}

}  // namespace virelo
