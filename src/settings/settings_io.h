// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/profile_document.h"
#include "settings/settings.h"

namespace virelo {

// Reads every key from the document over the defaults `base` (normally DefaultSettings()).
// A missing key keeps its default; a damaged value reads as its encoding says.
Settings ReadSettings(const ProfileDocument& doc, Settings base);

// Writes every key into the document, section by section in the program's save order,
// changing only the values and adding what is missing.
void WriteSettings(const Settings& settings, ProfileDocument& doc);

}  // namespace virelo
