// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/format_parse.h"

#include <utility>

#include "formats/format_messages.h"
#include "textcase/illegal_chars.h"

namespace virelo {

// The format text is moved in; the reporter must outlive this object.
CFormatParse::CFormatParse(std::string format, Reporter& reporter)
    : m_mapCodes(MakePlaceholderTable()), m_strFormat(std::move(format)), m_reporter(reporter) {}

bool CFormatParse::IsPlaceholder(std::string_view text) const {
  return m_mapCodes.find(text) != m_mapCodes.end();
}

bool CFormatParse::CheckSeparator(std::string_view text) {
  if (text.empty()) {
    m_reporter.message(std::string(kNullSeparatorMessage));
    return false;
  }
  if (HasForbiddenNameChar(text)) {
    m_reporter.message(std::string(kForbiddenInNameMessage));
    return false;
  }
  return true;
}

bool CFormatParse::Fail() {
  // The specific reason from CheckSeparator, when there is one, is shown before this generic
  // message.
  m_parsed.m_listPlaceholders.clear();
  m_parsed.m_listSeparators.clear();
  m_reporter.message(std::string(kInvalidFormatMessage));
  return false;
}

bool CFormatParse::Parse() {
  // Clearing first keeps a repeated Parse from appending to earlier results.
  m_parsed.m_listPlaceholders.clear();
  m_parsed.m_listSeparators.clear();
  std::string rest = m_strFormat;

  const auto open = rest.find('<');
  // The format needs a '<' followed somewhere by a '>'; "<Track" fails here.
  if (open == std::string::npos || rest.find('>', open) == std::string::npos) return Fail();

  m_parsed.m_strPrefix.clear();
  // The prefix is checked before the suffix, so a bad prefix is the message the user sees.
  if (open > 0) {
    std::string prefix = rest.substr(0, open);
    if (!CheckSeparator(prefix)) return Fail();
    m_parsed.m_strPrefix = std::move(prefix);
    rest.erase(0, open);
  }

  m_parsed.m_strSuffix.clear();
  const auto lastClose = rest.rfind('>');
  // This check is false when the format ends in '>', so no suffix is recorded.
  if (lastClose + 1 < rest.size()) {
    std::string suffix = rest.substr(lastClose + 1);
    if (!CheckSeparator(suffix)) return Fail();
    m_parsed.m_strSuffix = std::move(suffix);
    rest.erase(lastClose + 1);
  }

  // What is left alternates placeholder, separator, placeholder ... and starts with "<".
  for (;;) {
    const auto tokenOpen = rest.find('<');
    // npos from a missing '<' flows into tokenClose, so one test handles both misses.
    const auto tokenClose = tokenOpen == std::string::npos ? tokenOpen : rest.find('>', tokenOpen);
    if (tokenClose == std::string::npos) return Fail();
    // rest starts with '<' at the top of every pass. For "<Track>. <Title>" the token is
    // "<Track>", the separator is ". ", and the last token is "<Title>".
    std::string token = rest.substr(0, tokenClose + 1);
    rest.erase(0, tokenClose + 1);
    if (!IsPlaceholder(token)) return Fail();
    m_parsed.m_listPlaceholders.push_back(std::move(token));
    if (rest.empty()) break;

    const auto nextOpen = rest.find('<');
    if (nextOpen == std::string::npos || rest.find('>', nextOpen) == std::string::npos) return Fail();
    // Adjacent placeholders give an empty separator, which CheckSeparator refuses.
    std::string separator = rest.substr(0, nextOpen);
    if (!CheckSeparator(separator)) return Fail();
    m_parsed.m_listSeparators.push_back(std::move(separator));
    rest.erase(0, nextOpen);
  }
  // A break only follows a push, so this is true on every path that reaches it.
  return !m_parsed.m_listPlaceholders.empty();
}

}  // namespace virelo
