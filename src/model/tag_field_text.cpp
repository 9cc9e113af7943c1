// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/tag_field_text.h"

namespace virelo {

// kFieldTrack breaks to the final return, which also serves any value outside the seven
// enumerators, so every path returns a reference into texts.
const std::string& TextOf(const TagTexts& texts, TagField field) {
  switch (field) {
    case kFieldTitle: return texts.title;
    case kFieldArtist: return texts.artist;
    case kFieldAlbum: return texts.album;
    case kFieldYear: return texts.year;
    case kFieldComment: return texts.comment;
    case kFieldGenre: return texts.genre;
    case kFieldTrack: break;
  }
  return texts.track;
}

}  // namespace virelo
