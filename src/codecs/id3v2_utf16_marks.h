// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <taglib/tbytevector.h>

namespace virelo {

// A text, comment or lyrics frame whose UTF-16 texts (encoding 1) lack their byte-order
// mark, with each such text given the mark of the byte order its bytes show, so that
// TagLib reads what other readers read: little-endian, unless more of the text's zero
// bytes stand at its even places (the high bytes first, as big-endian Latin text has
// them). Only the first value of a text frame needs it: TagLib gives the later values the
// first one's order. The size field follows the new length. Every other frame (also one
// with frame flags, whose data may be compressed or encrypted) is returned as it is.
// `version` is the tag's (2, 3 or 4); an ID3v2.4 size must be synchsafe already.
TagLib::ByteVector WithByteOrderMarks(const TagLib::ByteVector& frame, int version);

}  // namespace virelo
