// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/tag_fields.h"

namespace virelo {

ID3v2Field ID3v2FieldOf(TagField field) {
  switch (field) {
    case kFieldTitle: return ID3v2Field::Title;
    case kFieldArtist: return ID3v2Field::Artist;
    case kFieldAlbum: return ID3v2Field::Album;
    case kFieldYear: return ID3v2Field::Year;
    case kFieldComment: return ID3v2Field::Comment;
    case kFieldGenre: return ID3v2Field::Genre;
    case kFieldTrack: return ID3v2Field::Track;
  }
  // Reached only for a value outside the seven enumerators, such as an integer cast to TagField;
  // such a value maps to the title field.
  return ID3v2Field::Title;
}

}  // namespace virelo
