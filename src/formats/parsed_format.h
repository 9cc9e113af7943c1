// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace virelo {

// One filename format (or one folder level of a directory format) cut into its parts:
// prefix, placeholders with the separators between them, suffix. Separator i stands
// between placeholder i and placeholder i + 1.
struct ParsedFormat {
  // Only for a directory-format level without placeholders: the literal folder name.
  std::string folderName;
  std::vector<std::string> placeholders;
  std::vector<std::string> separators;
  std::string suffix;
  std::string prefix;

  bool operator==(const ParsedFormat&) const = default;
};

}  // namespace virelo
