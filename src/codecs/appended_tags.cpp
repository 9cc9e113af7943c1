// SPDX-License-Identifier: GPL-3.0-or-later
#include "codecs/appended_tags.h"

#include "codecs/ape_tag.h"

namespace virelo {

namespace {

const std::int64_t kId3v1Size = 128;
// More tags than this behind one file only come from damage; stop looking there.
const int kMaxStackedTags = 16;

}  // namespace

AppendedTags FindAppendedTags(const File& file, std::int64_t fileSize, std::int64_t audioStart) {
  // The reader caches the last 160 bytes; a smaller file gives a negative start, which the reader
  // clamps to 0.
  const CachedFileReader reader(file, fileSize - kAppendedTagsProbeSize, fileSize);
  return FindAppendedTags(reader, fileSize, audioStart);
}

AppendedTags FindAppendedTags(const CachedFileReader& reader, std::int64_t fileSize, std::int64_t audioStart) {
  AppendedTags tags;
  std::int64_t end = fileSize;
  // An ID3v1 tag counts only when its 128 bytes lie wholly behind the audio start and begin with
  // "TAG".
  if (end - audioStart >= kId3v1Size && reader.bytesEqual(end - kId3v1Size, "TAG", 3)) {
    tags.hasId3v1 = true;
    end -= kId3v1Size;
  }
  // Tags are peeled from the end backwards, and each one found moves `end` to where it begins.
  for (int i = 0; i < kMaxStackedTags; ++i) {
    if (auto lyrics = FindLyrics3Tag(reader, end, audioStart, tags.hasId3v1)) {
      // Only the first Lyrics3 tag found is kept, which is the one nearest the end of the file.
      if (!tags.lyrics3) tags.lyrics3 = lyrics;
      end = lyrics->offset;
      continue;
    }
    // An end marker without a complete tag marks damage and stops the search, leaving `start` at
    // the last sound boundary.
    if (HasLyrics3EndMarker(reader, end, audioStart, tags.hasId3v1)) {
      tags.damaged = AppendedTags::Damage::lyrics3;
      break;
    }
    const ApeTagAtEnd ape = FindApeTag(reader, end, audioStart);
    if (ape.kind == ApeTagAtEnd::Kind::damaged) tags.damaged = AppendedTags::Damage::ape;
    // No tag, or a damaged APE tag, ends the search.
    if (ape.kind != ApeTagAtEnd::Kind::complete) break;
    tags.hasApe = true;
    end -= ape.size;
  }
  // Where the front-most tag found begins; this is fileSize when no tag was found.
  tags.start = end;
  return tags;
}

}  // namespace virelo
