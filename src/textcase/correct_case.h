// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "textcase/case_settings.h"
#include "textcase/char_case.h"
#include "textcase/code_points.h"

namespace virelo {

// Title case under the user's word lists: "the_beatles%20-%20let it be" becomes
// "The Beatles - Let It Be", "MC HAMMER feat. DJ jazzy jeff" becomes
// "MC Hammer feat. DJ Jazzy Jeff". The settings are read once, so that one corrector
// serves a whole batch of files. Texts are UTF-8; letter case follows Unicode.
class CaseCorrector {
 public:
  // `highest` limits the characters a case change may produce (kLatin1Characters for
  // texts bound for an ID3v1 tag).
  explicit CaseCorrector(const CaseSettings& settings = {}, char32_t highest = kAnyCharacter);

  std::string CorrectCase(std::string_view text) const;

 private:
  CodePoints symbols_;
  std::vector<CodePoints> prefixKeys_;
  std::vector<CodePoints> lowerKeys_;
  std::vector<CodePoints> upperKeys_;
  char32_t highest_;
};

// One text with the given settings (the defaults when none are given).
std::string CorrectCase(std::string_view text, const CaseSettings& settings = {});

}  // namespace virelo
