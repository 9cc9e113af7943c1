// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/operation_settings.h"


namespace virelo {

// Returns a reference into `settings`, valid only as long as `settings` lives.
const RenameOptions& RenameOptionsOf(const Settings& settings) { return settings.customFormat.renameOptions; }

CaseSettings CaseSettingsOf(const Settings& settings) {
  const Preferences& p = settings.preferences;
  // Copies four preference fields by value into a new CaseSettings.
  return CaseSettings{p.caseSymbols, p.prefixWords, p.upperWords, p.lowerWords};
}

}  // namespace virelo
