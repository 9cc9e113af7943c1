// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/tag_field_sink.h"

#include "formats/id3v1_text_field.h"
#include "formats/name_text.h"

namespace virelo {

template <>
void ID3v1FieldSink::SetText(TagField field, const std::string& text) {
  SetID3v1TextOrRefuse(tag_, field, text);
}

template <>
void ID3v1FieldSink::SetTrack(const std::string& digits) {
  // LeadingInteger reads the number from "07" as 7; a value outside 1 to 255, such as 0 or 300,
  // leaves the tag's track unchanged.
  if (const int track = LeadingInteger(digits); track >= 1 && track <= 255) tag_.SetTrack(track);
}

template <>
void ID3v2FieldSink::SetText(TagField field, const std::string& text) {
  // Genre and track have no case here, so the default ignores them; the track comes only through
  // SetTrack.
  switch (field) {
    case kFieldTitle: tag_.SetID3v2Field(ID3v2Field::Title, text); break;
    case kFieldArtist: tag_.SetID3v2Field(ID3v2Field::Artist, text); break;
    case kFieldAlbum: tag_.SetID3v2Field(ID3v2Field::Album, text); break;
    case kFieldYear: tag_.SetID3v2Field(ID3v2Field::Year, text); break;
    case kFieldComment: tag_.SetID3v2Field(ID3v2Field::Comment, text); break;
    default: break;
  }
}

template <>
void ID3v2FieldSink::SetTrack(const std::string& digits) { tag_.SetID3v2Field(ID3v2Field::Track, digits); }

}  // namespace virelo
