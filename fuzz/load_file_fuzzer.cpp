// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds one input, as the content of an MP3 file, through everything a folder load and a
// row refresh read: the MPEG analysis, the ID3v1.1 tag, the ID3v2 tag with lyrics and
// picture flags, the lyrics text and the sizes of the tags around the audio.
#include <cstdint>
#include <string>

#include "fuzz_file.h"
#include "codecs/id3v2.h"
#include "model/folder_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = virelo::fuzz::FuzzFilePath();
  virelo::fuzz::WriteAll(path, std::string(reinterpret_cast<const char*>(data), size));

  virelo::MpegHeaderTexts mpg;
  virelo::ID3v1Record v1;
  virelo::ID3v2Record v2;
  virelo::FileOutcome status;
  virelo::LoadFileRecords(path, mpg, v1, v2, status);
  try {
    (void)virelo::ReadID3v2ForRefresh(path);
    (void)virelo::ReadID3v2Lyrics(path);
    (void)virelo::GetAppendedTagSize(path);
  } catch (const std::exception&) {
    // Reported failures are fine; crashes, hangs and memory errors are what we look for.
  }
  return 0;
}
