// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/placeholder_table.h"

#include <array>

namespace virelo {

// Each placeholder's code is its index in kPlaceholders, stored as decimal text. rowCount limits
// the rows: with 7, "<Genre>" is left out and looks up as -1.
PlaceholderTable MakePlaceholderTable(int rowCount) {
  static constexpr std::array<std::string_view, 8> kPlaceholders = {
      "<Ignore>", "<Artist>", "<Title>", "<Album>", "<Year>", "<Comment>", "<Track>", "<Genre>"};
  PlaceholderTable table;
  for (int code = 0; code < rowCount && code < static_cast<int>(kPlaceholders.size()); ++code)
    table.emplace(std::string(kPlaceholders[code]), std::to_string(code));
  return table;
}

int LookUpPlaceholderCode(const PlaceholderTable& table, std::string_view text) {
  const auto found = table.find(text);
  // Text not in the table gives -1, which matches no named code in the callers' switches.
  return found == table.end() ? -1 : std::stoi(found->second);
}

}  // namespace virelo
