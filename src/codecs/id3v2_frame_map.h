// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <taglib/id3v2tag.h>

#include <string>
#include <vector>

#include "codecs/id3v2.h"

namespace virelo {

// Which frames of a TagLib ID3v2 tag stand for each field, and how they are read, written
// and removed. Texts are UTF-8.

// The names of the frames the field is read from.
std::vector<std::string> FieldFrameIds(ID3v2Field field);

// The field's text by the read rules; empty when its frame is missing.
std::string ReadMappedField(const TagLib::ID3v2::Tag& tag, ID3v2Field field);

// Removes the frames that stand for the field (for the comment: those with an empty
// description), before the field is cleared or, when `clearing` is false, given a new
// text. A new artist replaces only "TPE1": the album artist, the performer refinement and
// the composer stay; clearing the artist removes all four, so that the field reads empty.
// Returns whether any frame was removed.
bool RemoveMappedFrames(TagLib::ID3v2::Tag& tag, ID3v2Field field, bool clearing);

// Adds the one frame that stores the field's text, and returns it. The year goes into
// "TYER" for an ID3v2.3 tag and "TDRC" for an ID3v2.4 tag.
TagLib::ID3v2::Frame* AddMappedFrame(TagLib::ID3v2::Tag& tag, ID3v2Field field, const std::string& utf8Text,
                                     int tagVersion);

// Removes every comment, or those with an empty description. Returns whether any was.
bool RemoveCommentFrames(TagLib::ID3v2::Tag& tag, bool all);

bool HasLyricsFrame(const TagLib::ID3v2::Tag& tag);
// True when an "APIC" frame holds picture data.
bool HasPictureFrame(const TagLib::ID3v2::Tag& tag);

}  // namespace virelo
