// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "formats/parsed_format.h"
#include "formats/placeholder_table.h"
#include "model/reporter.h"

namespace virelo {

// Parses a filename format such as "(<Track>) <Artist> - <Title> [live]": an optional
// prefix, a placeholder, any number of (separator, placeholder) pairs, an optional suffix.
// Validation failures are shown through the reporter, in the order the user must see them.
class CFormatParse {
 public:
  CFormatParse(std::string format, Reporter& reporter);

  // True when the format is valid; fills m_parsed. On failure both lists of m_parsed are
  // empty (prefix and suffix may hold what was found before the failure).
  bool Parse();
  // True when the text is one of the eight placeholders (exact letter case).
  bool IsPlaceholder(std::string_view text) const;
  // True when the text may be a prefix, suffix or separator; shows why not otherwise.
  bool CheckSeparator(std::string_view text);

  PlaceholderTable m_mapCodes;
  CParsedFormat m_parsed;
  std::string m_strFormat;

 private:
  bool Fail();

  Reporter& m_reporter;
};

}  // namespace virelo
