// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz_file.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>

namespace virelo::fuzz {

const std::string& FuzzFilePath() {
  static const std::string path = [] {
    const char* base = getenv("TMPDIR");
    std::string dir = std::string(base && *base ? base : "/tmp") + "/virelo-fuzz-XXXXXX";
    // mkdtemp fills in the XXXXXX of dir in place, so each process gets a folder of its own; this
    // runs once, on the first call, and aborts if the folder cannot be made.
    if (!mkdtemp(dir.data())) abort();
    return dir + "/input.mp3";
  }();
  return path;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The stream's state covers both a failed open and a short write, so either one aborts.
  if (!out) abort();
}

}  // namespace virelo::fuzz
