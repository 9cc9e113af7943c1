// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace virelo {

// The seven texts an ID3v1.1 and an ID3v2 tag both have, in UTF-8: what a read of either
// tag gives and what the list shows in the tag's columns.
struct TagTexts {
  std::string title;
  std::string artist;
  std::string album;
  std::string year;
  std::string comment;
  std::string track;
  std::string genre;
};

}  // namespace virelo
