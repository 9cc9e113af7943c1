// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace virelo {

// What a genre box of an editor page lists and how it finds an entry for a text.

// The names of the genre table, in the order a sorted box shows them: letter case is
// ignored, names that differ only in case keep their table order.
std::vector<std::string> SortedGenreNames();

// The index of the first of `names` that begins with `prefix`, letter case ignored; -1 when
// none does. An empty prefix matches no name, so that a file without a genre selects nothing.
int FindGenreByPrefix(const std::vector<std::string>& names, std::string_view prefix);

}  // namespace virelo
