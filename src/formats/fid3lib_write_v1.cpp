#include "formats/fid3lib.h"
#include "formats/format_messages.h"
#include "formats/name_text.h"
#include "model/id3v1.h"

namespace virelo {

// Writes each value into the ID3v1.1 field its placeholder names, one field writer call
// each. The file must have a tag already (the caller adds an empty one first).
void cfid3lib::WriteValuesV1(const std::string& path, const CParsedFormat& format) {
  dozada3ziv tag;
  const auto& placeholders = format.m_listPlaceholders;
  for (std::size_t i = 0; i < m_listValues.size() && i < placeholders.size(); ++i) {
    if (placeholders[i].empty()) continue;
    const std::string& value = m_listValues[i];
    switch (LookUpPlaceholderCode(m_mapCodes, placeholders[i])) {
      case kIgnoreCode: break;
      case kArtistCode: tag.WriteArtist(path, value); break;
      case kTitleCode: tag.WriteTitle(path, value); break;
      case kAlbumCode: tag.WriteAlbum(path, value); break;
      case kYearCode: tag.WriteYear(path, value); break;
      case kCommentCode: tag.WriteComment(path, value); break;
      case kTrackCode:
        // "07" is track 7, "12abc" track 12; a value without a number writes nothing.
        if (const int track = LeadingInteger(value); track != 0) tag.WriteTrack(path, track);
        break;
      default: m_reporter.message(std::string(kCustomTaggingErrorMessage)); break;
    }
  }
}

void cfid3lib::TagFromFilenameV1(const std::string& path) { WriteValuesV1(path, m_fileFormat); }

void cfid3lib::TagFromFoldersV1(const std::string& path) {
  const auto& levels = m_dirFormat.m_listLevels;
  for (std::size_t i = 0; i < levels.size() && i < m_listFolders.size(); ++i) {
    m_listValues = SplitNameByFormat(m_listFolders[i], levels[i]);
    WriteValuesV1(path, levels[i]);
  }
}

}  // namespace virelo
