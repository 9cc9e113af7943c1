// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace virelo {

// The entries of a comma-separated word list setting ("and,aka,vs,feat"): leading and
// trailing commas are dropped, the rest is cut at each comma and every entry loses its
// leading and trailing white space. Two adjacent commas inside the list give an empty
// entry. A setting without any text besides commas and white space is an empty list.
std::vector<std::string> ReadWordList(std::string_view setting);

}  // namespace virelo
