// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/settings.h"

namespace virelo {

// The two colour sets the Colors page of the preferences offers for both lists at once.
// "Use Defaults": the colours of a first start.
ListColours DefaultListColours();
// "Don't Use Colors": white backgrounds (alternate and untagged rows), black texts.
ListColours PlainListColours();

}  // namespace virelo
