// SPDX-License-Identifier: GPL-3.0-or-later
#include "textcase/correct_tag_case.h"

#include <array>
#include <utility>

#include "codecs/code_page.h"
#include "codecs/id3v1_held_text.h"
#include "codecs/id3v1_tag.h"
#include "codecs/id3v2.h"
#include "platform/file_system.h"
#include "textcase/correct_case.h"

namespace virelo {

char32_t ID3v1CaseLimit() { return ID3v1CodePage().isLatin1() ? kLatin1Characters : kAnyCharacter; }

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
  // A tag in ISO-8859-1 takes no case change that leaves it. In another code page a
  // corrected text it cannot hold refuses the file before anything is written.
  const CaseCorrector corrector(settings, ID3v1CaseLimit());
  const std::array<std::pair<const char*, std::string>, 4> texts{{
      {"title", corrector.CorrectCase(record.title)},
      {"artist", corrector.CorrectCase(record.artist)},
      {"album", corrector.CorrectCase(record.album)},
      {"comment", corrector.CorrectCase(record.comment)},
  }};
  for (const auto& [name, text] : texts) RefuseUnheldID3v1Text(name, text);
  ID3v1TagEdit edit(file);
  ID3v1Tag& tag = edit.tag();
  tag.AddEmpty();
  tag.SetTitle(texts[0].second);
  tag.SetArtist(texts[1].second);
  tag.SetAlbum(texts[2].second);
  tag.SetComment(texts[3].second);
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
