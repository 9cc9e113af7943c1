// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "codecs/id3v1_tag.h"
#include "model/tag_field.h"

namespace virelo {

// Sets one of the five text fields of an ID3v1.1 tag (Title, Artist, Album, Year, Comment)
// and answers true. The genre and the track are numbers in the tag, which each caller makes
// from its own text in its own way: for them it changes nothing and answers false.
bool SetID3v1Text(ID3v1Tag& tag, TagField field, const std::string& text);

// The same for a text the user asked for as it is: a text with a character the ID3v1 code
// page cannot hold raises FileRefused ("The ID3v1.1 title cannot hold …") and changes
// nothing (codecs/id3v1_held_text.h).
bool SetID3v1TextOrRefuse(ID3v1Tag& tag, TagField field, const std::string& text);

}  // namespace virelo
