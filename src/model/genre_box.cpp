// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/genre_box.h"

#include <algorithm>

#include "codecs/genres.h"
#include "model/text_compare.h"

namespace virelo {

std::vector<std::string> SortedGenreNames() {
  std::vector<std::string> names;
  // The genre table ends at its first null pointer, and every name before it is copied.
  for (const char* const* name = GenreTable(); *name != nullptr; ++name) names.emplace_back(*name);
  std::stable_sort(names.begin(), names.end(),
                   [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
  return names;
}

int FindGenreByPrefix(const std::vector<std::string>& names, std::string_view prefix) {
  if (prefix.empty()) return -1;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // substr stops at the name's end: for the prefix "Rock", the name "Rap" gives a view of 3
    // bytes, which the size test below rejects before any comparison is made.
    const std::string_view start = std::string_view(names[i]).substr(0, prefix.size());
    if (start.size() == prefix.size() && CompareNoCase(start, prefix) == 0) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace virelo
