#include "operations/operation_settings.h"

namespace virelo {

RenameOptions RenameOptionsOf(const Settings& settings) {
  const CustomFormatSettings& f = settings.customFormat;
  RenameOptions options;
  options.bUseLZero = f.bUseLZero ? 1 : 0;
  options.leadzero1 = f.leadZero1;
  options.leadzero2 = f.leadZero2;
  options.bappendbit = f.bAppendBit ? 1 : 0;
  options.bappendmode = f.bAppendMode ? 1 : 0;
  return options;
}

CaseSettings CaseSettingsOf(const Settings& settings) {
  const Preferences& p = settings.preferences;
  return CaseSettings{p.caseSymbols, p.prefixWords, p.upperWords, p.lowerWords};
}

}  // namespace virelo
