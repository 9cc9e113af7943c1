// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "codecs/id3v2_frame_split.h"
#include "codecs/id3v2_values.h"

namespace virelo {

// The seven texts and the lyrics and picture flags of a list row, decoded straight from
// the frames of an ID3v2.3 or ID3v2.4 tag as TagLib reads them (StoredFrame::parseBytes,
// where UTF-16 texts without a byte-order mark have one). A folder load reads thousands of tags,
// and building TagLib's frame objects for them took most of its time.
//
// It covers the frames as taggers write them and gives nothing where TagLib's reading has
// rules of its own: ID3v2.2 tags and ID3v2.2 names in later tags, frames with flags, text
// encodings outside the standard four, UTF-16 of odd length or whose first value still
// has no byte-order mark, text that is not clean Unicode. TagLib reads those tags. Where it gives a result, that
// result equals what TagLib's frames give (a fuzz target compares the two).
// noTag is 0 in a result; Lyrics3 tags behind the audio are not looked at.
std::optional<ID3v2Values> DecodeRowValues(const SplitTag& tag);

}  // namespace virelo
