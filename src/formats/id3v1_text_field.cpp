// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/id3v1_text_field.h"

#include "codecs/id3v1_held_text.h"

namespace virelo {

bool SetID3v1Text(ID3v1Tag& tag, TagField field, const std::string& text) {
  // Genre and track, and any value that no case names, reach the shared false return.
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

bool SetID3v1TextOrRefuse(ID3v1Tag& tag, TagField field, const std::string& text) {
  // A refused text throws before SetID3v1Text runs, so the tag keeps its old field. Genre and
  // track skip the check and get false below.
  switch (field) {
    case kFieldTitle: RefuseUnheldID3v1Text("title", text); break;
    case kFieldArtist: RefuseUnheldID3v1Text("artist", text); break;
    case kFieldAlbum: RefuseUnheldID3v1Text("album", text); break;
    case kFieldYear: RefuseUnheldID3v1Text("year", text); break;
    case kFieldComment: RefuseUnheldID3v1Text("comment", text); break;
    case kFieldGenre:
    case kFieldTrack: break;
  }
  return SetID3v1Text(tag, field, text);
}

}  // namespace virelo
