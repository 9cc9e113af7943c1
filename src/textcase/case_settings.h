// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace virelo {

// Characters after which case correction capitalises the next letter (the default of the
// "casesymbols" setting): brackets, digits and punctuation, written without spaces.
inline constexpr std::string_view kDefaultCaseSymbols = "()[]{}0123456789.~`!@#$%^&*-_+=|\\:;\"<>,?/";

// The characters that separate words. Fixed: unlike the symbols it holds the space and no
// digits. The apostrophe is missing on purpose, so that "o'brien" stays one word.
inline constexpr std::string_view kWordDelimiters = "()[]{} .~`!@#$%^&*-_+=|\\:;\"<>,?/";

inline constexpr std::string_view kDefaultPrefixWords = "Mc,O',N',3D";
inline constexpr std::string_view kDefaultUpperWords = "DJ,MC,ABBA,MLTR,TLC,LL,II,UB40";
inline constexpr std::string_view kDefaultLowerWords = "and,aka,vs,feat";

// The four user texts that steer case correction, as the settings file stores them
// (section "Preferences", keys "casesymbols", "prefixwords", "upperwords", "lowerwords").
struct CaseSettings {
  std::string caseSymbols{kDefaultCaseSymbols};
  std::string prefixWords{kDefaultPrefixWords};
  std::string upperWords{kDefaultUpperWords};
  std::string lowerWords{kDefaultLowerWords};
};

}  // namespace virelo
