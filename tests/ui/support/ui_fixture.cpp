// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/support/ui_fixture.h"

#include <cstdlib>

namespace virelo::test {

// music_ and settings_ are built from dir_, so dir_ must stay declared before them in the class to
// be constructed first.
UiFixture::UiFixture() : music_(dir_ / "music"), settings_(dir_ / "config/qxa.ini") {
  MakeFolder(music_);
  MakeFolder(dir_ / "config");
  MakeFolder(dir_ / "data");
  // The last argument 1 overwrites any value already set, so the user's own settings and XDG
  // folders are never used.
  setenv("VIRELO_SETTINGS", settings_.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
  setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
  // The record of the last batch (Edit → Undo) goes into the test's own cache folder.
  setenv("XDG_CACHE_HOME", (dir_ / "cache").c_str(), 1);
}

// Only VIRELO_SETTINGS is removed; the XDG variables stay set after the fixture is gone.
UiFixture::~UiFixture() { unsetenv("VIRELO_SETTINGS"); }

// The file is laid out as the ID3v2 tag, if any, then four MPEG frames, then the ID3v1.1 tag, if
// any, at the very end.
std::string UiFixture::addMp3(const std::string& name, const std::vector<Id3v2Frame>& v2, const Id3v1Fields* v1) {
  Bytes bytes = v2.empty() ? Bytes{} : Id3v2Tag(v2, 3, 64);
  const Bytes audio = Frames(4);
  bytes.insert(bytes.end(), audio.begin(), audio.end());
  if (v1 != nullptr) {
    const Bytes tag = Id3v1Tag(*v1);
    bytes.insert(bytes.end(), tag.begin(), tag.end());
  }
  const std::string path = music_ + "/" + name;
  WriteFile(path, bytes);
  return path;
}

void UiFixture::writeSettings(const std::string& text) { WriteFile(settings_, text); }

}  // namespace virelo::test
