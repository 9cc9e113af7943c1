// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

#include "codecs/cached_file_reader.h"
#include "codecs/lyrics3.h"
#include "platform/file.h"

namespace virelo {

// The tags behind the audio data: an ID3v1 tag in the last 128 bytes, and in front of it
// any stack of Lyrics3 (version 1 or 2) and APE tags, in whatever order they were added.
// Only complete tags count. The search stops at the end marker of a tag that does not
// add up (`damaged`): where that tag begins is unknown, so nothing in front of the tags
// found so far may be taken for a tag, and a cut there could reach into the audio.
struct AppendedTags {
  enum class Damage { none, lyrics3, ape };
  std::int64_t start = 0;             // where the first of them begins (file size: none)
  bool hasId3v1 = false;
  bool hasApe = false;
  std::optional<Lyrics3Tag> lyrics3;  // the Lyrics3 tag nearest to the end of the file
  Damage damaged = Damage::none;      // the damaged tag in front of `start`, if any
};

// Finds the tags behind the audio of an open file. `audioStart` is where the audio
// begins (after a leading ID3v2 tag); no tag is taken to reach in front of it.
AppendedTags FindAppendedTags(const File& file, std::int64_t fileSize, std::int64_t audioStart);
// The same through a reader that already caches the end of the file.
AppendedTags FindAppendedTags(const CachedFileReader& reader, std::int64_t fileSize, std::int64_t audioStart);

// How many bytes at the end of the file a CachedFileReader should hold so that a file with
// only an ID3v1 tag, or none, needs no further read.
inline constexpr std::int64_t kAppendedTagsProbeSize = 128 + 32;

}  // namespace virelo
