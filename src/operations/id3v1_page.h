// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

#include "operations/operation_context.h"

namespace virelo {

// What the ID3v1.1 editor page accepts. Its text fields hold at most as many bytes as the
// tag stores (Title, Artist and Album 30, Year 4, Comment 28), counted as the tag stores
// them in the ID3v1 code page (codecs/code_page.h); Genre is a name of the genre list;
// Track is empty (no track) or a whole number from 0 to kId3v1MaxTrack.
inline constexpr int kId3v1MaxTrack = 255;

// The width of `field` on the page in bytes of the tag; 0 for Genre and Track, which are
// not free texts.
std::size_t Id3v1PageWidth(TagField field);

enum class Id3v1PageFault { none, tooLong, notAGenre, notATrack };

// Puts `text` into `field` of the ID3v1.1 page and ticks the field; Genre and Track also
// set the numbers the writers take. When the page does not take the text, it stays as it
// was and the fault says why.
Id3v1PageFault SetId3v1PageField(EditorValues& editor, TagField field, const std::string& text);

}  // namespace virelo
