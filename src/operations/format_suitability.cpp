// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/format_suitability.h"

namespace virelo {

namespace {

// An empty placeholder is skipped without a lookup. Every other placeholder must have a code from
// kIgnoreCode to kTrackCode, and the first code outside that range fails the format.
bool PlaceholdersSuitTagging(const ParsedFormat& format, const PlaceholderTable& codes) {
  for (const std::string& placeholder : format.placeholders) {
    if (placeholder.empty()) continue;
    const int code = LookUpPlaceholderCode(codes, placeholder);
    if (code < kIgnoreCode || code > kTrackCode) return false;
  }
  return true;
}

}  // namespace

// Each format is checked only while its box is ticked, and for the directory format every level is
// checked. With neither box ticked the formats always suit.
bool FormatsSuitTagging(const FormatsInUse& formats, const PlaceholderTable& codes) {
  if (formats.useFilenameFormat && !PlaceholdersSuitTagging(formats.fileFormat, codes)) return false;
  if (!formats.useDirFormat) return true;
  for (const ParsedFormat& level : formats.dirFormat.levels) {
    if (!PlaceholdersSuitTagging(level, codes)) return false;
  }
  return true;
}

}  // namespace virelo
