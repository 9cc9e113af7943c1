// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/id3v1_page.h"

#include <optional>
#include <string_view>

#include "codecs/genres.h"
#include "codecs/code_page.h"

namespace virelo {

namespace {

// A track box text as a number: empty is 0; anything but one to three digits up to the
// highest track is none.
std::optional<int> TrackOfText(std::string_view text) {
  // "7" and "007" give 7, while "256" (above kId3v1MaxTrack), "1000" (four digits) and "-1" (a
  // sign) give none. At most three digits keep the sum far from int overflow.
  if (text.empty()) return 0;
  if (text.size() > 3 || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  int track = 0;
  for (char digit : text) track = track * 10 + (digit - '0');
  if (track > kId3v1MaxTrack) return std::nullopt;
  return track;
}

}  // namespace

std::size_t Id3v1PageWidth(TagField field) {
  switch (field) {
    case kFieldTitle:
    case kFieldArtist:
    case kFieldAlbum: return 30;
    case kFieldYear: return 4;
    case kFieldComment: return 28;
    case kFieldGenre:
    case kFieldTrack: return 0;
  }
  // Reached only for a value outside the listed fields.
  return 0;
}

Id3v1PageFault SetId3v1PageField(EditorValues& editor, TagField field, const std::string& text) {
  const std::size_t width = Id3v1PageWidth(field);
  // The text is measured after encoding in the ID3v1 code page, as the bytes the tag would hold. A
  // width of 0 skips this check for Genre and Track.
  if (width > 0 && ID3v1CodePage().Encode(text).bytes.size() > width) return Id3v1PageFault::tooLong;
  if (field == kFieldGenre) {
    const int genre = GenreFromName(text);
    // A negative result from GenreFromName means the name is not on the list; the page is left
    // unchanged.
    if (genre < 0) return Id3v1PageFault::notAGenre;
    editor.id3v1Genre = genre;
  }
  if (field == kFieldTrack) {
    const std::optional<int> track = TrackOfText(text);
    if (!track) return Id3v1PageFault::notATrack;
    editor.id3v1Track = *track;
  }
  // Text and tick change only after every check has passed, so a fault leaves the field as it was.
  editor.id3v1[field].text = text;
  editor.id3v1[field].checked = true;
  return Id3v1PageFault::none;
}

}  // namespace virelo
