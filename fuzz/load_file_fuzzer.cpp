// Feeds one input, as the content of an MP3 file, through everything a folder load and a
// row refresh read: the MPEG analysis, the ID3v1.1 tag, the ID3v2 tag with lyrics and
// picture flags, the lyrics text and the sizes of the tags around the audio.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "codecs/id3v2.h"
#include "model/folder_loader.h"

namespace {

const std::string& FuzzFilePath() {
  static const std::string path = [] {
    const char* base = getenv("TMPDIR");
    std::string dir = std::string(base && *base ? base : "/tmp") + "/virelo-fuzz-XXXXXX";
    if (!mkdtemp(dir.data())) abort();
    return dir + "/input.mp3";
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = FuzzFilePath();
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) abort();
  std::fclose(f);

  virelo::structszMpgHeader mpg;
  virelo::structID3v11 v1;
  virelo::structID3v2x v2;
  virelo::CErrorStatus status;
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
