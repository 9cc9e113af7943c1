// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/active_formats.h"

#include "formats/default_formats.h"
#include "formats/dir_format_parser.h"
#include "formats/filename_format_parser.h"
#include "model/text_compare.h"

namespace virelo {

namespace {

// Returns the index of the first entry that matches, ignoring letter case, so among case-only
// duplicates the earliest entry is chosen; -1 when no entry matches.
int FindNoCase(const std::vector<std::string>& list, const std::string& text) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (CompareNoCase(list[i], text) == 0) return static_cast<int>(i);
  return -1;
}

// An empty text is "none stored" and falls back without a message.
bool ParseFileFormat(const std::string& text, Reporter& reporter, ParsedFormat* parsed) {
  // Returns before a parser is built, so an empty text brings no message.
  if (text.empty()) return false;
  FilenameFormatParser parse(text, reporter);
  if (!parse.Parse()) return false;
  // parsed is null when a list entry is only being checked.
  if (parsed) *parsed = parse.parsed;
  return true;
}

bool ParseDirFormat(const std::string& text, Reporter& reporter, ParsedDirFormat* parsed) {
  DirFormatParser parse(text, reporter);
  if (!parse.Parse()) return false;
  if (parsed) *parsed = parse.parsed;
  return true;
}

void LoadFileFormats(const CustomFormatSettings& stored, Reporter& reporter, ActiveFormats& active) {
  active.filenameFormat = stored.filenameFormat;
  // A rejected or empty stored text is replaced by the default text, which is then parsed into
  // activeFileFormat.
  if (!ParseFileFormat(active.filenameFormat, reporter, &active.activeFileFormat)) {
    active.filenameFormat = kDefaultFilenameFormat;
    ParseFileFormat(active.filenameFormat, reporter, &active.activeFileFormat);
  }
  // Only a list that was never stored becomes the default alone; a stored empty list stays empty.
  if (!stored.fileFormats) {
    active.fileFormats = {std::string(kDefaultFilenameFormat)};
  } else {
    for (const std::string& text : *stored.fileFormats)
      if (ParseFileFormat(text, reporter, nullptr)) active.fileFormats.push_back(text);
  }
  // The selection is -1 when the selected text, including a fallback default, is not in the list,
  // e.g. a stored list that lacks the default.
  active.selectedFileFormat = FindNoCase(active.fileFormats, active.filenameFormat);
}

void LoadDirFormats(const CustomFormatSettings& stored, Reporter& reporter, ActiveFormats& active) {
  active.dirFormat = stored.dirFormat;
  // The empty check is made here because the directory parser accepts an empty text.
  if (active.dirFormat.empty() ||
      !ParseDirFormat(active.dirFormat, reporter, &active.activeDirFormat)) {
    active.dirFormat = kDefaultDirFormat;
    ParseDirFormat(active.dirFormat, reporter, &active.activeDirFormat);
  }
  if (!stored.dirFormats) {
    active.dirFormats = {std::string(kDefaultDirFormat)};
  } else {
    // An empty directory format is valid (no levels), so an empty entry is kept.
    for (const std::string& text : *stored.dirFormats)
      if (ParseDirFormat(text, reporter, nullptr)) active.dirFormats.push_back(text);
  }
  // Same lookup as for filenames, so the selection here is also -1 when the directory text is
  // absent from the list.
  active.selectedDirFormat = FindNoCase(active.dirFormats, active.dirFormat);
}

}  // namespace

ActiveFormats LoadActiveFormats(const CustomFormatSettings& stored, Reporter& reporter) {
  ActiveFormats active;
  // Filename formats are loaded first, so their parser messages appear before those of the
  // directory formats.
  LoadFileFormats(stored, reporter, active);
  LoadDirFormats(stored, reporter, active);
  return active;
}

void StoreActiveFormats(const ActiveFormats& active, CustomFormatSettings& stored) {
  stored.fileFormats = active.fileFormats;
  // With a selection, the list entry's spelling is stored; e.g. an active "<artist> - <title>"
  // that matches the list entry "<Artist> - <Title>" stores the latter.
  stored.filenameFormat = active.selectedFileFormat >= 0
                              ? active.fileFormats[static_cast<std::size_t>(active.selectedFileFormat)]
                              : active.filenameFormat;
  stored.dirFormats = active.dirFormats;
  // Without a match, the active directory text is stored unchanged, so it survives the save even
  // though it is not in the list.
  stored.dirFormat = active.selectedDirFormat >= 0
                         ? active.dirFormats[static_cast<std::size_t>(active.selectedDirFormat)]
                         : active.dirFormat;
}

}  // namespace virelo
