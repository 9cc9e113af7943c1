// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "codecs/id3v2.h"
#include "codecs/id3v2_stored_tag.h"

namespace virelo {

// Whether the tag has a frame for the field whose text could not be decoded: encrypted,
// compressed beyond reach, in an unknown encoding or otherwise read as empty although it
// holds something. Such a field reads empty but is not: an operation that fills empty
// fields must leave it, and its frame, alone.
bool HasUndecodedFrame(const StoredID3v2Tag& stored, ID3v2Field field);

}  // namespace virelo
