// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/value_encodings.h"

namespace virelo {

// The three buttons over the field switches of the Copy Tags page.
// "Select All" / "Remove All": every field on or off.
FieldSwitches AllFields(bool on);
// "Invert Selection": every field flipped.
FieldSwitches InvertedFields(const FieldSwitches& fields);

}  // namespace virelo
