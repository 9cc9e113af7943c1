// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/name_tagger.h"

#include "codecs/id3v1_tag.h"
#include "formats/format_messages.h"
#include "formats/name_text.h"
#include "platform/file_system.h"

namespace virelo {

// Sets each value into the ID3v1.1 field its placeholder names.
void NameTagger::WriteValuesV1(ID3v1Tag& tag, const ParsedFormat& format) {
  const auto& placeholders = format.placeholders;
  // Stops at the shorter of the two lists; after a split that did not fit, cutValues is empty and
  // nothing is written.
  for (std::size_t i = 0; i < cutValues.size() && i < placeholders.size(); ++i) {
    if (placeholders[i].empty()) continue;
    const std::string& value = cutValues[i];
    switch (LookUpPlaceholderCode(placeholderTable, placeholders[i])) {
      case kIgnoreCode: break;
      // Text fields take the value as it was cut, even when it is empty.
      case kArtistCode: tag.SetArtist(value); break;
      case kTitleCode: tag.SetTitle(value); break;
      case kAlbumCode: tag.SetAlbum(value); break;
      case kYearCode: tag.SetYear(value); break;
      case kCommentCode: tag.SetComment(value); break;
      case kTrackCode:
        // "07" is track 7, "12abc" track 12; a value without a number writes nothing.
        if (const int track = LeadingInteger(value); track != 0) tag.SetTrack(track);
        break;
      // "<Genre>" and texts missing from the table report the custom tagging error; the other
      // values are still written.
      default: reporter_.message(std::string(kCustomTaggingErrorMessage)); break;
    }
  }
}

void NameTagger::TagFromFilenameV1(ID3v1Tag& tag) { WriteValuesV1(tag, fileFormat); }

void NameTagger::TagFromFilenameV1(const std::string& path) {
  if (!HasMp3Extension(path)) return;
  // All fields are set on the one edit before Update saves it.
  ID3v1TagEdit edit(path);
  TagFromFilenameV1(edit.tag());
  edit.Update();
}

void NameTagger::TagFromFoldersV1(ID3v1Tag& tag) {
  const auto& levels = dirFormat.levels;
  // Levels beyond the folders found are skipped. Each level overwrites cutValues, and a later
  // level's value replaces an earlier one's in the same field.
  for (std::size_t i = 0; i < levels.size() && i < folderNames.size(); ++i) {
    cutValues = SplitNameByFormat(folderNames[i], levels[i]);
    WriteValuesV1(tag, levels[i]);
  }
}

void NameTagger::TagFromFoldersV1(const std::string& path) {
  if (!HasMp3Extension(path)) return;
  ID3v1TagEdit edit(path);
  TagFromFoldersV1(edit.tag());
  edit.Update();
}

}  // namespace virelo
