// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/id3v1_text_field.h"

namespace virelo {

bool SetID3v1Text(ID3v1Tag& tag, TagField field, const std::string& text) {
  switch (field) {
    case kFieldTitle: tag.SetTitle(text); return true;
    case kFieldArtist: tag.SetArtist(text); return true;
    case kFieldAlbum: tag.SetAlbum(text); return true;
    case kFieldYear: tag.SetYear(text); return true;
    case kFieldComment: tag.SetComment(text); return true;
    case kFieldGenre:
    case kFieldTrack: break;
  }
  return false;
}

}  // namespace virelo
