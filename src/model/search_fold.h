// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace virelo {

// A UTF-8 text as the list filter compares it: letter case folded (as the sort folds it,
// and "ß" as "ss"), accents and other combining marks dropped ("Beyoncé" reads "beyonce"),
// compatibility forms decomposed ("ﬁ" reads "fi"). Bytes that are not valid UTF-8 stay
// apart from every character, so they match only themselves. The result never holds the
// byte 0xFF, which the filter's row texts use between their columns.
std::string SearchFolded(std::string_view text);
// Appends SearchFolded(text) to `out`.
void AppendSearchFolded(std::string& out, std::string_view text);

}  // namespace virelo
