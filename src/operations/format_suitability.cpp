// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/format_suitability.h"

namespace virelo {

namespace {

bool PlaceholdersSuitTagging(const CParsedFormat& format, const PlaceholderTable& codes) {
  for (const std::string& placeholder : format.m_listPlaceholders) {
    if (placeholder.empty()) continue;
    const int code = LookUpPlaceholderCode(codes, placeholder);
    if (code < kIgnoreCode || code > kTrackCode) return false;
  }
  return true;
}

}  // namespace

bool FormatsSuitTagging(const FormatsInUse& formats, const PlaceholderTable& codes) {
  if (formats.bUseFilenameFormat && !PlaceholdersSuitTagging(formats.fileFormat, codes)) return false;
  if (!formats.bUseDirFormat) return true;
  for (const CParsedFormat& level : formats.dirFormat.m_listLevels) {
    if (!PlaceholdersSuitTagging(level, codes)) return false;
  }
  return true;
}

}  // namespace virelo
