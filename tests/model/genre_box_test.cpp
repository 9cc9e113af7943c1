// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/genre_box.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "codecs/genres.h"
#include "model/text_compare.h"

namespace virelo {
namespace {

TEST(GenreBox, ListsEveryGenreOnceInCaseBlindOrder) {
  const std::vector<std::string> names = SortedGenreNames();
  ASSERT_EQ(names.size(), static_cast<std::size_t>(kGenreCount));
  for (std::size_t i = 1; i < names.size(); ++i) {
    EXPECT_LE(CompareNoCase(names[i - 1], names[i]), 0) << names[i - 1] << " / " << names[i];
  }
  for (int n = 0; n < kGenreCount; ++n) {
    EXPECT_EQ(std::count(names.begin(), names.end(), GenreName(n)), 1) << GenreName(n);
  }
}

TEST(GenreBox, FindsTheFirstNameThatBeginsWithTheText) {
  const std::vector<std::string> names = SortedGenreNames();
  struct Case {
    const char* prefix;
    const char* found;  // null: no name
  };
  const Case cases[] = {
      {"rock", "Rock"},          // exact name in another case
      {"ro", "Rock"},            // "Rock" sorts before "Rock & Roll"
      {"ACID P", "Acid Punk"},   // letter case ignored over the whole prefix
      {"Other", "Other"},
      {"", nullptr},             // an empty genre matches nothing
      {"Polka Punk", nullptr},   // no name begins with it
      {"Rock & Roll!", nullptr}, // longer than every name it starts like
  };
  for (const Case& c : cases) {
    const int index = FindGenreByPrefix(names, c.prefix);
    if (c.found == nullptr) {
      EXPECT_EQ(index, -1) << c.prefix;
    } else {
      ASSERT_GE(index, 0) << c.prefix;
      EXPECT_EQ(names[static_cast<std::size_t>(index)], c.found) << c.prefix;
    }
  }
}

}  // namespace
}  // namespace virelo
