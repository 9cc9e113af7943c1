// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "support/mp3_builder.h"
#include "support/temp_dir.h"

namespace virelo::test {

// The surroundings of one GUI test: a temporary folder holding a "music" folder for the
// MP3 files, the settings file (VIRELO_SETTINGS) and the XDG folders (so the trash and the
// configuration of the user running the tests are never touched).
class UiFixture {
 public:
  UiFixture();
  ~UiFixture();
  UiFixture(const UiFixture&) = delete;
  UiFixture& operator=(const UiFixture&) = delete;

  const std::string& musicFolder() const { return music_; }
  const std::string& settingsPath() const { return settings_; }
  // Writes an MP3 file into the music folder: an ID3v2.3 tag of the given frames (none
  // when empty), a few MPEG frames, and an ID3v1.1 tag when `v1` is given. Returns its path.
  std::string addMp3(const std::string& name, const std::vector<Id3v2Frame>& v2 = {},
                     const Id3v1Fields* v1 = nullptr);
  // Writes the settings file with these lines (a "[Section]" line, then "key=value" lines).
  void writeSettings(const std::string& text);

 private:
  TempDir dir_;
  std::string music_;
  std::string settings_;
};

}  // namespace virelo::test
