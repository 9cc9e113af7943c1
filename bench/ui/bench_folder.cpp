// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench_folder.h"

#include "support/mp3_builder.h"

namespace virelo::bench {

// Writes files "file 0.mp3" to "file <files-1>.mp3" into folder; each holds an ID3v2.3 tag, eight
// audio frames and an ID3v1 tag with the same title, artist, album and track.
void MakeTaggedFolder(const std::string& folder, int files, const std::string& titleWord) {
  for (int i = 0; i < files; ++i) {
    const std::string n = std::to_string(i);
    test::Id3v1Fields v1;
    v1.title = titleWord + " " + n;
    v1.artist = "Artist " + std::to_string(i % 97);
    v1.album = "Album " + std::to_string(i % 31);
    // Years cycle through 1960 to 2019; for example, i = 75 gives 1975.
    v1.year = std::to_string(1960 + i % 60);
    v1.track = i % 20;
    const auto bytes = test::Concat(
        {test::Id3v2Tag({{"TIT2", v1.title}, {"TPE1", v1.artist}, {"TALB", v1.album}, {"TRCK", std::to_string(i % 20)}},
                        3, 256),
         test::Frames(8), test::Id3v1Tag(v1)});
    test::WriteFile(folder + "/file " + n + ".mp3", bytes);
  }
}

}  // namespace virelo::bench
