// SPDX-License-Identifier: GPL-3.0-or-later
// The folder the window benchmarks load: tagged MP3 files made with the test builders.
#pragma once

#include <string>

namespace virelo::bench {

// Writes `files` files "file N.mp3" into `folder`, each with an ID3v2.3 tag (256 bytes of
// padding), eight MPEG frames and an ID3v1.1 tag; the title is `titleWord` and N.
void MakeTaggedFolder(const std::string& folder, int files, const std::string& titleWord);

}  // namespace virelo::bench
