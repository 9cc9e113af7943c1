// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <taglib/id3v2tag.h>
#include <taglib/tbytevector.h>

#include "codecs/id3v2_stored_tag.h"
#include "codecs/id3v2_values.h"

namespace virelo {

// The texts and flags a list row shows, from the tag `location` found (a supported one)
// and its bytes: decoded straight from the frames where that decoding covers the tag,
// from TagLib's frames otherwise. Lyrics3 tags behind the audio are not looked at.
ID3v2Values ReadRowValues(ID3v2Location location, const TagLib::ByteVector& tagBytes);
// The same from the tag split already.
ID3v2Values ReadRowValues(ID3v2Location location, const SplitTag& split);

// The same from the frames TagLib parsed.
ID3v2Values RowValuesFromFrames(const TagLib::ID3v2::Tag& tag);

}  // namespace virelo
