// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "formats/dir_format_parser.h"
#include "formats/filename_format_parser.h"
#include "model/records.h"
#include "recording_reporter.h"
#include "support/mp3_builder.h"

namespace virelo::test {

// Parsed formats for tests; a format that does not parse fails the test.
inline ParsedFormat ParseFormat(const std::string& text) {
  RecordingReporter reporter;
  FilenameFormatParser parse(text, reporter);
  EXPECT_TRUE(parse.Parse()) << text;
  return parse.parsed;
}

inline ParsedDirFormat ParseDirFormat(const std::string& text) {
  RecordingReporter reporter;
  DirFormatParser parse(text, reporter);
  EXPECT_TRUE(parse.Parse()) << text;
  return parse.parsed;
}

// A small MP3 file: a few frames, then the ID3v1.1 tag.
inline void WriteMp3WithV1(const std::string& path, const Id3v1Fields& tag) {
  WriteFile(path, Concat({Frames(4), Id3v1Tag(tag)}));
}

// A small MP3 file with an ID3v2.3 tag in front of a few frames.
inline void WriteMp3WithV2(const std::string& path, const std::vector<Id3v2Frame>& frames) {
  WriteFile(path, Concat({Id3v2Tag(frames), Frames(4)}));
}

// A loaded file's records, linked as a folder load links them.
struct LoadedFile {
  FileLocation file;
  MpegHeaderTexts header;
  ID3v1Record v1;
  ID3v2Record v2;

  explicit LoadedFile(const std::string& path) {
    file.filePath = path;
    file.fileName = path.substr(path.rfind('/') + 1);
    header.bitrate = "128 kbps";
    header.mode = "Joint Stereo";
    v1.location = v2.location = &file;
    v1.mpegHeader = v2.mpegHeader = &header;
  }
  LoadedFile(const LoadedFile&) = delete;
  LoadedFile& operator=(const LoadedFile&) = delete;
};

}  // namespace virelo::test
