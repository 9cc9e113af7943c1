// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/rename_options.h"
#include "settings/settings.h"
#include "textcase/case_settings.h"

namespace virelo {

// The settings as the name builders and the case corrector take them.
const RenameOptions& RenameOptionsOf(const Settings& settings);
CaseSettings CaseSettingsOf(const Settings& settings);

}  // namespace virelo
