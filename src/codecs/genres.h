// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace virelo {

// The ID3v1 genre numbers: 0 to 79 from the original ID3v1 list, 80 to 147 the common
// extensions. Any other number stands for "Other".
constexpr int kGenreCount = 148;
constexpr int kOtherGenre = 12;

// The genre names in number order, followed by a null pointer that ends a walk over them
// (kGenreCount + 1 entries).
const char* const* GenreTable();

// The name of genre n; "Other" for every number outside 0..147, negative ones included.
std::string GenreName(int n);

// The number of a genre name, compared exactly (letter case and punctuation count);
// -1 for an empty name or one that is not in the table.
int GenreFromName(const std::string& name);

}  // namespace virelo
