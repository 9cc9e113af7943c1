// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "platform/file.h"

namespace virelo {

// Cuts everything in front of the first MPEG audio frame (the ID3v2 tag and whatever lies
// between it and the audio) off a file. `headerPosition` is where the load found that
// frame. Nothing happens when it is 0 or the path does not end in ".mp3" in any letter
// case. Otherwise the tag and the first frame are measured again on the file as it is
// now, and the cut follows that measure, never the load's: a file rewritten since keeps
// all of its audio. A file that has no frame any more, or whose tag claims bytes that
// belong to an audio frame (a damaged size), is refused with FileRefused.
//
// The bytes from the frame on are copied into a temporary file in the file's own folder,
// flushed to disk and renamed over the original, which keeps its permission bits. On any
// failure (full disk, read-only folder) the original stays byte for byte as it was, no
// temporary file remains, and FileError is raised.
void RemoveID3v2Tag(const std::string& path, std::int64_t headerPosition);
// The same for a file opened for editing (File::openForEdit); after a rewrite it holds the
// new file.
void RemoveID3v2Tag(File& in, std::int64_t headerPosition);

}  // namespace virelo
