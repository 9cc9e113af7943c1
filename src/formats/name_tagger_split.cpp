// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/name_tagger.h"
#include "formats/name_text.h"

namespace virelo {

std::vector<std::string> SplitNameByFormat(std::string_view name, const ParsedFormat& format) {
  std::string_view rest = name;
  const std::string& prefix = format.prefix;
  const std::string& suffix = format.suffix;
  if (!prefix.empty()) {
    if (rest.substr(0, prefix.size()) != prefix) return {};
    rest.remove_prefix(prefix.size());
  }
  if (!suffix.empty()) {
    if (rest.size() < suffix.size() || rest.substr(rest.size() - suffix.size()) != suffix) return {};
    rest.remove_suffix(suffix.size());
  }
  if (format.placeholders.empty()) return {};

  std::vector<std::string> values;
  std::string remaining(rest);
  for (const std::string& separator : format.separators) {
    const auto at = remaining.find(separator);
    if (at == std::string::npos) {
      values.clear();
      break;
    }
    values.push_back(TrimTrailingWhiteSpace(std::string_view(remaining).substr(0, at)));
    remaining = TrimLeadingWhiteSpace(std::string_view(remaining).substr(at + separator.size()));
  }
  if (!values.empty() || format.placeholders.size() == 1) values.push_back(remaining);
  return values;
}

void NameTagger::SplitFilename(std::string_view name) {
  cutValues = SplitNameByFormat(name, fileFormat);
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

void NameTagger::SplitFolders(const std::string& path) {
  folderNames.clear();
  std::string root;
  if (dirFormat.root == kCurrentFolderRoot) {
    // The tagging choice for "the folder the file is in": the folders between the loaded
    // folder and the file.
    if (loadedFolder.empty()) return;
    root = WithoutTrailing(loadedFolder, '/');
  } else {
    root = WithoutTrailing(dirFormat.root, '/');
  }
  std::string below;
  if (!PathBelow(path, root, below)) return;

  std::string rest = below.substr(0, below.rfind('/'));
  for (auto slash = rest.rfind('/'); slash != std::string::npos; slash = rest.rfind('/')) {
    folderNames.insert(folderNames.begin(),
                         TrimTrailingWhiteSpace(std::string_view(rest).substr(slash + 1)));
    rest = TrimLeadingWhiteSpace(std::string_view(rest).substr(0, slash));
  }
}

bool NameTagger::FoldersFitFormat() const {
  const auto& levels = dirFormat.levels;
  if (folderNames.size() < levels.size()) return false;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (!levels[i].placeholders.empty() && SplitNameByFormat(folderNames[i], levels[i]).empty())
      return false;
  }
  return true;
}

}  // namespace virelo
