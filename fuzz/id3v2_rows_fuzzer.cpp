// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds one input, as the bytes at the start of an MP3 file, to both readers of a list
// row's ID3v2 texts: the direct decoding of the stored frames and TagLib's frames. Where
// the direct decoding gives a result, it must equal TagLib's; a difference aborts.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <tuple>

#include "codecs/id3v2_row_decoder.h"
#include "codecs/id3v2_row_values.h"
#include "codecs/id3v2_stored_tag.h"

namespace {

auto Fields(const virelo::ID3v2Values& v) {
  return std::tie(v.title, v.artist, v.album, v.year, v.comment, v.track, v.genre, v.noLyrics,
                  v.noPicture, v.noTag);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace virelo;
  const TagLib::ByteVector input(reinterpret_cast<const char*>(data), static_cast<unsigned>(size));
  const ID3v2Location location = LocateID3v2Tag(input, static_cast<std::int64_t>(size));
  if (!location.supported()) return 0;
  const TagLib::ByteVector tag = input.mid(0, static_cast<unsigned>(location.size));
  const SplitTag split = SplitID3v2Tag(tag);
  const std::optional<ID3v2Values> decoded = DecodeRowValues(split);
  if (!decoded) return 0;
  ID3v2Values reference;
  try {
    reference = RowValuesFromFrames(*ParseSplitTag(location, split, FrameChoice::recordFrames).tag);
  } catch (...) {
    std::abort();  // TagLib failed on a tag the direct decoding took as clean
  }
  if (Fields(*decoded) != Fields(reference)) std::abort();
  return 0;
}
