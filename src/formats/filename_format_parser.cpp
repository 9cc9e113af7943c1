// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/filename_format_parser.h"

#include <utility>

#include "formats/format_messages.h"
#include "textcase/illegal_chars.h"

namespace virelo {

// The reporter is held by reference, so it must outlive the parser.
FilenameFormatParser::FilenameFormatParser(std::string format, Reporter& reporter)
    : placeholderTable(MakePlaceholderTable()), formatText(std::move(format)), reporter_(reporter) {}

bool FilenameFormatParser::IsPlaceholder(std::string_view text) const {
  return placeholderTable.find(text) != placeholderTable.end();
}

bool FilenameFormatParser::CheckSeparator(std::string_view text) {
  if (text.empty()) {
    reporter_.message(std::string(kNullSeparatorMessage));
    return false;
  }
  if (HasForbiddenNameChar(text)) {
    reporter_.message(std::string(kForbiddenInNameMessage));
    return false;
  }
  return true;
}

// CheckSeparator may already have shown a specific message; the generic invalid-format message
// always follows it.
bool FilenameFormatParser::Fail() {
  parsed.placeholders.clear();
  parsed.separators.clear();
  reporter_.message(std::string(kInvalidFormatMessage));
  return false;
}

bool FilenameFormatParser::Parse() {
  // The lists are cleared first, so a second Parse does not append to the results of the first.
  parsed.placeholders.clear();
  parsed.separators.clear();
  std::string rest = formatText;

  const auto open = rest.find('<');
  // For example, "Artist - Title" has no '<' at all and fails here.
  if (open == std::string::npos || rest.find('>', open) == std::string::npos) return Fail();

  parsed.prefix.clear();
  if (open > 0) {
    std::string prefix = rest.substr(0, open);
    if (!CheckSeparator(prefix)) return Fail();
    parsed.prefix = std::move(prefix);
    rest.erase(0, open);
  }

  parsed.suffix.clear();
  const auto lastClose = rest.rfind('>');
  // Text after the last '>' is the suffix: "(<Track>) <Artist> - <Title> [live]" leaves prefix "("
  // and suffix " [live]".
  if (lastClose + 1 < rest.size()) {
    std::string suffix = rest.substr(lastClose + 1);
    if (!CheckSeparator(suffix)) return Fail();
    parsed.suffix = std::move(suffix);
    rest.erase(lastClose + 1);
  }

  // What is left alternates placeholder, separator, placeholder ... and starts with "<".
  for (;;) {
    const auto tokenOpen = rest.find('<');
    // When there is no '<', npos carries through, so the single check below covers both a missing
    // '<' and a missing '>'.
    const auto tokenClose = tokenOpen == std::string::npos ? tokenOpen : rest.find('>', tokenOpen);
    if (tokenClose == std::string::npos) return Fail();
    // Cutting from 0 is right because rest always starts with '<' here. The trace gives "<Track>",
    // then separator ") ", "<Artist>", " - " and "<Title>".
    std::string token = rest.substr(0, tokenClose + 1);
    rest.erase(0, tokenClose + 1);
    // The match is exact, so "<artist>" fails.
    if (!IsPlaceholder(token)) return Fail();
    parsed.placeholders.push_back(std::move(token));
    if (rest.empty()) break;

    const auto nextOpen = rest.find('<');
    if (nextOpen == std::string::npos || rest.find('>', nextOpen) == std::string::npos) return Fail();
    // In "<Artist><Title>" this separator is empty, so the null-separator message is shown and
    // then the invalid-format message.
    std::string separator = rest.substr(0, nextOpen);
    if (!CheckSeparator(separator)) return Fail();
    parsed.separators.push_back(std::move(separator));
    rest.erase(0, nextOpen);
  }
  return !parsed.placeholders.empty();
}

}  // namespace virelo
