// SPDX-License-Identifier: GPL-3.0-or-later
#include "codecs/id3v2_row_values.h"

#include "codecs/id3v2_frame_map.h"
#include "codecs/id3v2_row_decoder.h"

namespace virelo {

// Splits the tag's bytes into frames, then takes the same path as the overload below.
ID3v2Values ReadRowValues(ID3v2Location location, const TagLib::ByteVector& tagBytes) {
  return ReadRowValues(location, SplitID3v2Tag(tagBytes));
}

ID3v2Values ReadRowValues(ID3v2Location location, const SplitTag& split) {
  // The direct decoding answers for the tags it covers; only when it gives nothing does TagLib
  // parse the frames, and then only the ones a list row is read from.
  if (std::optional<ID3v2Values> decoded = DecodeRowValues(split)) return std::move(*decoded);
  const StoredID3v2Tag stored = ParseSplitTag(location, split, FrameChoice::recordFrames);
  // ParseSplitTag always creates stored.tag, so it is never null here.
  return RowValuesFromFrames(*stored.tag);
}

ID3v2Values RowValuesFromFrames(const TagLib::ID3v2::Tag& tag) {
  ID3v2Values values;
  values.title = ReadMappedField(tag, ID3v2Field::Title);
  values.artist = ReadMappedField(tag, ID3v2Field::Artist);
  values.album = ReadMappedField(tag, ID3v2Field::Album);
  values.year = ReadMappedField(tag, ID3v2Field::Year);
  values.comment = ReadMappedField(tag, ID3v2Field::Comment);
  values.track = ReadMappedField(tag, ID3v2Field::Track);
  values.genre = ReadMappedField(tag, ID3v2Field::Genre);
  // The flags are inverted: 0 means the frame is present, 1 that it is missing.
  values.noLyrics = HasLyricsFrame(tag) ? 0 : 1;
  values.noPicture = HasPictureFrame(tag) ? 0 : 1;
  values.noTag = 0;
  return values;
}

}  // namespace virelo
