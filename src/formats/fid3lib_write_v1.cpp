// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/fid3lib.h"

#include "codecs/id3v1_tag.h"
#include "formats/format_messages.h"
#include "formats/name_text.h"
#include "platform/file_system.h"

namespace virelo {

// Sets each value into the ID3v1.1 field its placeholder names.
void cfid3lib::WriteValuesV1(ID3v1Tag& tag, const CParsedFormat& format) {
  const auto& placeholders = format.m_listPlaceholders;
  // Values and placeholders are paired by index, and the loop stops at the shorter list, so
  // surplus values or placeholders are dropped without a message.
  for (std::size_t i = 0; i < m_listValues.size() && i < placeholders.size(); ++i) {
    // An empty placeholder slot gives its value to no field.
    if (placeholders[i].empty()) continue;
    const std::string& value = m_listValues[i];
    // A code with no case below reaches the default, which reports the error for that value and
    // carries on with the next pair.
    switch (LookUpPlaceholderCode(m_mapCodes, placeholders[i])) {
      case kIgnoreCode: break;
      case kArtistCode: tag.SetArtist(value); break;
      case kTitleCode: tag.SetTitle(value); break;
      case kAlbumCode: tag.SetAlbum(value); break;
      case kYearCode: tag.SetYear(value); break;
      case kCommentCode: tag.SetComment(value); break;
      case kTrackCode:
        // "07" is track 7, "12abc" track 12; a value without a number writes nothing.
        if (const int track = LeadingInteger(value); track != 0) tag.SetTrack(track);
        break;
      default: m_reporter.message(std::string(kCustomTaggingErrorMessage)); break;
    }
  }
}

// m_listValues must already hold the values split from the file name by the filename format.
void cfid3lib::TagFromFilenameV1(ID3v1Tag& tag) { WriteValuesV1(tag, m_fileFormat); }

void cfid3lib::TagFromFilenameV1(const std::string& path) {
  // Any other file is left untouched and nothing is reported.
  if (!HasMp3Extension(path)) return;
  ID3v1TagEdit edit(path);
  TagFromFilenameV1(edit.tag());
  // Update runs only after every value has been set on edit.tag().
  edit.Update();
}

void cfid3lib::TagFromFoldersV1(ID3v1Tag& tag) {
  const auto& levels = m_dirFormat.m_listLevels;
  for (std::size_t i = 0; i < levels.size() && i < m_listFolders.size(); ++i) {
    // m_listValues is replaced for each folder, and folder i is split by level i's format, so a
    // later level overwrites a field that an earlier level also set. After the loop it holds the
    // last level's values.
    m_listValues = SplitNameByFormat(m_listFolders[i], levels[i]);
    WriteValuesV1(tag, levels[i]);
  }
}

void cfid3lib::TagFromFoldersV1(const std::string& path) {
  if (!HasMp3Extension(path)) return;
  ID3v1TagEdit edit(path);
  TagFromFoldersV1(edit.tag());
  edit.Update();
}

}  // namespace virelo
