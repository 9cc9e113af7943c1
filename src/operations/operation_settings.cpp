// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/operation_settings.h"

#include "formats/active_formats.h"

namespace virelo {

RenameOptions RenameOptionsOf(const Settings& settings) { return RenameOptionsFrom(settings.customFormat); }

CaseSettings CaseSettingsOf(const Settings& settings) {
  const Preferences& p = settings.preferences;
  return CaseSettings{p.caseSymbols, p.prefixWords, p.upperWords, p.lowerWords};
}

}  // namespace virelo
