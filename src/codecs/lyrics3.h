// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "codecs/cached_file_reader.h"

namespace virelo {

// A Lyrics3 tag behind the audio data. Version 1 is "LYRICSBEGIN", up to 5100 bytes of
// lyrics and "LYRICSEND", directly in front of an ID3v1 tag. Version 2 is "LYRICSBEGIN",
// fields of a three-letter name, a five-digit length and the content ("LYR" holds the
// lyrics), then the six-digit size of all that and "LYRICS200".
struct Lyrics3Tag {
  int version = 0;
  std::int64_t offset = 0;        // where "LYRICSBEGIN" starts
  std::int64_t size = 0;          // up to and including the end marker
  bool hasLyrics = false;         // version 1 always; version 2 when it has a "LYR" field
  std::int64_t lyricsOffset = 0;  // the lyrics bytes, when there are any
  std::int64_t lyricsSize = 0;
};

// The Lyrics3 tag that ends exactly at `end`, if there is one that lies wholly at or
// after `start` (the end of the audio data's leading tag). Version 1 is looked for only
// when the file ends in an ID3v1 tag, as that version needs one. Sizes and lengths that
// do not fit are taken as "no tag", never followed.
std::optional<Lyrics3Tag> FindLyrics3Tag(const CachedFileReader& reader, std::int64_t end,
                                         std::int64_t start, bool fileHasId3v1);

// True when the end marker of a Lyrics3 tag ("LYRICS200", or "LYRICSEND" in a file that
// ends in an ID3v1 tag) ends exactly at `end` and lies at or after `start`. Where
// FindLyrics3Tag finds no tag at such a marker, the tag is damaged.
bool HasLyrics3EndMarker(const CachedFileReader& reader, std::int64_t end, std::int64_t start,
                         bool fileHasId3v1);

// The tag's lyrics, read in the ID3v1 code page (ID3v1CodePage()) as UTF-8; empty when it
// has none.
std::string ReadLyrics3Lyrics(const CachedFileReader& reader, const Lyrics3Tag& tag);

}  // namespace virelo
