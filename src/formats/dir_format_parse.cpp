#include "formats/dir_format_parse.h"

#include <algorithm>
#include <utility>

#include "formats/format_messages.h"
#include "formats/format_parse.h"
#include "formats/name_text.h"

namespace virelo {

namespace {

void RemoveEvery(std::string& text, std::string_view what) {
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at))
    text.erase(at, what.size());
}

bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

// Runs of "/" become one "/".
std::string CollapseSlashes(std::string_view text) {
  std::string collapsed;
  for (char c : text)
    if (c != '/' || collapsed.empty() || collapsed.back() != '/') collapsed.push_back(c);
  return collapsed;
}

}  // namespace

CDirFormatParse::CDirFormatParse(std::string format, Reporter& reporter)
    : m_strFormat(std::move(format)), m_reporter(reporter) {}

bool CDirFormatParse::CheckFolderText(std::string_view text) {
  // "/" (and "\", read as "/") separate the levels; there is no drive colon on Linux.
  static constexpr std::string_view kForbidden = ":*?<>|\"";
  if (text.find_first_of(kForbidden) == std::string_view::npos) return true;
  m_reporter.message(std::string(kForbiddenInFolderMessage));
  return false;
}

bool CDirFormatParse::Parse() {
  std::string format = m_strFormat;
  std::replace(format.begin(), format.end(), '\\', '/');

  std::string root;
  if (!format.empty()) {
    format = WithOneTrailing(format, '/');
    RemoveEvery(format, kCurrentFolderRoot);
    const std::string literalStart = format.substr(0, format.find('<'));
    if (!CheckFolderText(literalStart)) {
      m_parsed.m_listLevels.clear();
      return false;
    }
    // An absolute root starts with "/" and reaches up to the last "/" before the first
    // placeholder; anything else is a literal level below the file's own folder.
    if (StartsWith(literalStart, "/")) root = literalStart.substr(0, literalStart.rfind('/') + 1);
  }
  root = root.empty() ? std::string(kCurrentFolderRoot) : WithOneTrailing(root, '/');

  // The root is only ever at the front: "<Current Folder>/" was removed everywhere above,
  // and an absolute root is a prefix of the literal start.
  if (StartsWith(format, root)) format.erase(0, root.size());
  format = WithOneTrailing(root + WithoutLeading(format, '/'), '/');
  m_strFormat = format;

  std::string levels = WithoutLeading(CollapseSlashes(format.substr(root.size())), '/');
  m_parsed.m_listLevels.clear();
  m_parsed.m_strRoot = root;
  for (auto slash = levels.find('/'); slash != std::string::npos; slash = levels.find('/')) {
    const std::string levelText = levels.substr(0, slash);
    levels = WithoutLeading(levels.substr(slash + 1), '/');
    if (!AppendLevel(levelText)) {
      m_parsed.m_listLevels.clear();
      return false;
    }
  }
  return true;
}

bool CDirFormatParse::AppendLevel(const std::string& levelText) {
  CParsedFormat level;
  if (levelText.find_first_of("<>") == std::string::npos) {
    level.m_strFolderName = levelText;
  } else {
    CFormatParse parse(levelText, m_reporter);
    if (!parse.Parse()) return false;
    level = parse.m_parsed;
  }
  m_parsed.m_listLevels.push_back(std::move(level));
  return true;
}

}  // namespace virelo
