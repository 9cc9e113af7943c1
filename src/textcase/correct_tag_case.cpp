// SPDX-License-Identifier: GPL-3.0-or-later
#include "textcase/correct_tag_case.h"

#include <array>
#include <utility>

#include "codecs/id3v1_tag.h"
#include "codecs/id3v2.h"
#include "platform/file_system.h"
#include "textcase/correct_case.h"

namespace virelo {

void CorrectTagCase(const std::string& path, const ID3v1Record& record,
                    const CaseSettings& settings, bool keepTimes) {
  File file = File::openForEdit(path);
  CorrectTagCase(file, record, settings, keepTimes);
}

void CorrectTagCase(const std::string& path, const ID3v2Record& record,
                    const CaseSettings& settings, bool keepTimes) {
  File file = File::openForEdit(path);
  CorrectTagCase(file, record, settings, keepTimes);
}

void CorrectTagCase(File& file, const ID3v1Record& record, const CaseSettings& settings, bool keepTimes) {
  if (!HasMp3Extension(file.path())) return;  // left alone, as the ID3v1.1 edit leaves it
  const FileTimes times = ReadTimes(file);
  // The tag stores ISO-8859-1, so no case change may leave it.
  const CaseCorrector corrector(settings, kLatin1Characters);
  ID3v1TagEdit edit(file);
  ID3v1Tag& tag = edit.tag();
  tag.AddEmpty();
  tag.SetTitle(corrector.CorrectCase(record.title));
  tag.SetArtist(corrector.CorrectCase(record.artist));
  tag.SetAlbum(corrector.CorrectCase(record.album));
  tag.SetComment(corrector.CorrectCase(record.comment));
  edit.Update();
  if (keepTimes) RestoreTimes(file, times);
}

void CorrectTagCase(File& file, const ID3v2Record& record, const CaseSettings& settings, bool keepTimes) {
  const FileTimes times = ReadTimesAndMakeWritable(file);
  const CaseCorrector corrector(settings);
  const std::array<std::pair<ID3v2Field, const std::string*>, 7> fields{{
      {ID3v2Field::Title, &record.title},
      {ID3v2Field::Artist, &record.artist},
      {ID3v2Field::Album, &record.album},
      {ID3v2Field::Year, &record.year},
      {ID3v2Field::Comment, &record.comment},
      {ID3v2Field::Genre, &record.genre},
      {ID3v2Field::Track, &record.track},
  }};

  ID3v2TagEdit tag(file);
  for (const auto& [field, text] : fields) {
    const std::string corrected = corrector.CorrectCase(*text);
    // An empty result keeps the field, and an unchanged one needs no new frame.
    if (corrected.empty() || corrected == tag.GetField(field)) continue;
    tag.SetID3v2Field(field, corrected);
  }
  tag.Update();  // writes nothing when no field changed
  if (keepTimes) RestoreTimes(file, times);
}

}  // namespace virelo
