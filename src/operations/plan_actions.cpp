// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/plan_actions.h"

namespace virelo {

std::string RemoveTagsAction(Tab tab) {
  switch (tab) {
    case Tab::id3v1: return "Remove the ID3v1.1 tag";
    case Tab::id3v2: return "Remove the ID3v2 tag";
    case Tab::lyrics: break;
  }
  // Reached for the Lyrics tab and for any value outside the three tabs.
  return "Remove the lyrics";
}

std::string CorrectCaseAction(Tab tab) {
  // Every tab but the ID3v1.1 one, the Lyrics tab included, gets the ID3v2 wording.
  return tab == Tab::id3v1 ? "Correct the letter case of the ID3v1.1 tag" : "Correct the letter case of the ID3v2 tag";
}

std::string CopyTagsAction(CopyDirection direction) {
  // Any direction other than v1ToV2 gets the ID3v2-to-ID3v1.1 wording.
  return direction == CopyDirection::v1ToV2 ? "Copy the ID3v1.1 tag into the ID3v2 tag"
                                            : "Copy the ID3v2 tag into the ID3v1.1 tag";
}

}  // namespace virelo
