// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/fid3lib.h"
#include "formats/name_text.h"

namespace virelo {

std::vector<std::string> SplitNameByFormat(std::string_view name, const CParsedFormat& format) {
  std::string_view rest = name;
  const std::string& prefix = format.m_strPrefix;
  const std::string& suffix = format.m_strSuffix;
  if (!prefix.empty()) {
    if (rest.substr(0, prefix.size()) != prefix) return {};
    rest.remove_prefix(prefix.size());
  }
  if (!suffix.empty()) {
    if (rest.size() < suffix.size() || rest.substr(rest.size() - suffix.size()) != suffix) return {};
    rest.remove_suffix(suffix.size());
  }
  if (format.m_listPlaceholders.empty()) return {};

  std::vector<std::string> values;
  std::string remaining(rest);
  for (const std::string& separator : format.m_listSeparators) {
    const auto at = remaining.find(separator);
    if (at == std::string::npos) {
      values.clear();
      break;
    }
    values.push_back(TrimTrailingWhiteSpace(std::string_view(remaining).substr(0, at)));
    remaining = TrimLeadingWhiteSpace(std::string_view(remaining).substr(at + separator.size()));
  }
  if (!values.empty() || format.m_listPlaceholders.size() == 1) values.push_back(remaining);
  return values;
}

void cfid3lib::SplitFilename(std::string_view name) {
  m_listValues = SplitNameByFormat(name, m_fileFormat);
}

namespace {

// The part of `path` below `root` (a folder without a trailing "/"; "" is the file system
// root), starting with "/"; false when the path does not lie below that folder. The match
// ends at a folder boundary, so "/home/u/Mus" never matches "/home/u/Music/...".
bool PathBelow(const std::string& path, const std::string& root, std::string& below) {
  if (path.compare(0, root.size(), root) != 0) return false;
  if (path.size() <= root.size() || path[root.size()] != '/') return false;
  below = path.substr(root.size());
  return true;
}

}  // namespace

void cfid3lib::SplitFolders(const std::string& path) {
  m_listFolders.clear();
  std::string root;
  if (m_dirFormat.m_strRoot == kCurrentFolderRoot) {
    // The tagging choice for "the folder the file is in": the folders between the loaded
    // folder and the file.
    if (m_strLoadedFolder.empty()) return;
    root = WithoutTrailing(m_strLoadedFolder, '/');
  } else {
    root = WithoutTrailing(m_dirFormat.m_strRoot, '/');
  }
  std::string below;
  if (!PathBelow(path, root, below)) return;

  std::string folders = below.substr(0, below.rfind('/'));
  for (auto slash = folders.rfind('/'); slash != std::string::npos; slash = folders.rfind('/')) {
    m_listFolders.insert(m_listFolders.begin(),
                         TrimTrailingWhiteSpace(std::string_view(folders).substr(slash + 1)));
    folders = TrimLeadingWhiteSpace(std::string_view(folders).substr(0, slash));
  }
}

bool cfid3lib::FoldersFitFormat() const {
  const auto& levels = m_dirFormat.m_listLevels;
  if (m_listFolders.size() < levels.size()) return false;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (!levels[i].m_listPlaceholders.empty() && SplitNameByFormat(m_listFolders[i], levels[i]).empty())
      return false;
  }
  return true;
}

}  // namespace virelo
