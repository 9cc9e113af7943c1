// SPDX-License-Identifier: GPL-3.0-or-later
#include <optional>

#include "codecs/id3v2.h"
#include "formats/name_tagger.h"
#include "formats/format_messages.h"
#include "platform/file.h"
#include "platform/file_system.h"

namespace virelo {

namespace {

std::optional<ID3v2Field> FieldOfCode(int code) {
  switch (code) {
    case kArtistCode: return ID3v2Field::Artist;
    case kTitleCode: return ID3v2Field::Title;
    case kAlbumCode: return ID3v2Field::Album;
    case kYearCode: return ID3v2Field::Year;
    case kCommentCode: return ID3v2Field::Comment;
    case kTrackCode: return ID3v2Field::Track;
    default: return std::nullopt;
  }
}

}  // namespace

// Writes each non-empty value into the ID3v2 frame its placeholder names, as one tag edit
// with one save. An empty value leaves its field as it is; a track is stored as cut.
void NameTagger::WriteValuesV2(File& file, const ParsedFormat& format) {
  // Through the open file when there is one: its change of mode is then known as its own.
  if (file.isOpen()) {
    MakeWritable(file);
  } else {
    MakeWritable(file.path());
  }
  ID3v2TagEdit tag(file);
  const auto& placeholders = format.placeholders;
  for (std::size_t i = 0; i < cutValues.size() && i < placeholders.size(); ++i) {
    if (placeholders[i].empty()) continue;
    const int code = LookUpPlaceholderCode(placeholderTable, placeholders[i]);
    if (code == kIgnoreCode) continue;
    const std::optional<ID3v2Field> field = FieldOfCode(code);
    if (!field) {
      reporter_.message(std::string(kCustomTaggingErrorMessage));
      continue;
    }
    if (!cutValues[i].empty()) tag.SetID3v2Field(*field, cutValues[i]);
  }
  tag.Update();
}

void NameTagger::TagFromFilenameV2(const std::string& path) {
  File file = File::openForEdit(path);
  TagFromFilenameV2(file);
}

void NameTagger::TagFromFilenameV2(File& file) { WriteValuesV2(file, fileFormat); }

void NameTagger::TagFromFoldersV2(const std::string& path) {
  File file = File::openForEdit(path);
  TagFromFoldersV2(file);
}

void NameTagger::TagFromFoldersV2(File& file) {
  const auto& levels = dirFormat.levels;
  for (std::size_t i = 0; i < levels.size() && i < folderNames.size(); ++i) {
    cutValues = SplitNameByFormat(folderNames[i], levels[i]);
    WriteValuesV2(file, levels[i]);
  }
}

}  // namespace virelo
