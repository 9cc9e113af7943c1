// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "formats/leading_zeros.h"

namespace virelo {
namespace {

// A leading-zero text holds up to three characters, not bytes: "äöü" is six bytes of UTF-8.
TEST(LeadingZeros, AtMostThreeCharactersOfAnyKind) {
  const struct {
    const char* text;
    bool fits;
  } cases[] = {
      {"", true}, {"0", true}, {"000", true}, {" - ", true}, {"\xC3\xA4\xC3\xB6\xC3\xBC", true},
      {"0000", false}, {"\xC3\xA4\xC3\xB6\xC3\xBCx", false},
  };
  for (const auto& c : cases) EXPECT_EQ(FitsLeadingZeroText(c.text), c.fits) << c.text;
}

}  // namespace
}  // namespace virelo
