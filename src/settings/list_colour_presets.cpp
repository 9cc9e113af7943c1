// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/list_colour_presets.h"

namespace virelo {

// The value-initialised ListColours, so its members keep their default values.
ListColours DefaultListColours() { return ListColours{}; }

ListColours PlainListColours() {
  constexpr Colour kWhite = 0x00ffffff;
  constexpr Colour kBlack = 0;
  // Positional initialisation, so the four values follow the member order of ListColours.
  return ListColours{kWhite, kBlack, kWhite, kBlack};
}

}  // namespace virelo
