// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace virelo {

// One filename format (or one folder level of a directory format) cut into its parts:
// prefix, placeholders with the separators between them, suffix. Separator i stands
// between placeholder i and placeholder i + 1.
struct CParsedFormat {
  // Only for a directory-format level without placeholders: the literal folder name.
  std::string m_strFolderName;
  std::vector<std::string> m_listPlaceholders;
  std::vector<std::string> m_listSeparators;
  std::string m_strSuffix;
  std::string m_strPrefix;

  bool operator==(const CParsedFormat&) const = default;
};

}  // namespace virelo
