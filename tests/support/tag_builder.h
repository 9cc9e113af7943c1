// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_dir.h"

namespace virelo::test {

// Raw ID3v2 pieces for fixtures that mp3_builder's text-frame tags cannot express.

// One frame: name, size (plain for version 3, 7-bit bytes for version 4), flags, content.
// Version 2 gives a three-letter name and a three-byte size.
Bytes Id3v2RawFrame(const std::string& id, const Bytes& content, int version, std::uint16_t flags = 0);
// A tag of the given frames, padding and header flags.
Bytes Id3v2TagOfFrames(const std::vector<Bytes>& frames, int version, int padding = 0, std::uint8_t flags = 0);
// Bytes of a text (no terminator).
Bytes TextBytes(const std::string& text);
// The data of a text frame in ISO-8859-1: encoding byte 0, then the text.
Bytes Latin1Text(const std::string& text);
// Whether `needle` stands anywhere in `haystack`, e.g. a frame kept byte for byte in a file.
bool Contains(const Bytes& haystack, const Bytes& needle);

// "LYRICSBEGIN", the lyrics, "LYRICSEND".
Bytes Lyrics3v1Tag(const std::string& lyrics);
// "LYRICSBEGIN", fields (name, five-digit length, content), six-digit size, "LYRICS200".
Bytes Lyrics3v2Tag(const std::vector<std::pair<std::string, std::string>>& fields);
// An APE tag version 2 with one text item, with or without its header.
Bytes ApeTag(const std::string& key, const std::string& value, bool withHeader);

}  // namespace virelo::test
