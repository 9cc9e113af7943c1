// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

#include "codecs/id3v1_tag.h"

namespace virelo::test {

// The tests' own writers of one ID3v1 field each: one ID3v1TagEdit, one setter, one write,
// as a batch changes a file's tag. A file without a tag raises FileError and is not changed.
inline void ChangeID3v1Tag(const std::string& path, const std::function<void(ID3v1Tag&)>& change) {
  ID3v1TagEdit edit(path);
  change(edit.tag());
  edit.Update();
}

inline void WriteID3v1Title(const std::string& path, const std::string& text) {
  ChangeID3v1Tag(path, [&](ID3v1Tag& tag) { tag.SetTitle(text); });
}
inline void WriteID3v1Artist(const std::string& path, const std::string& text) {
  ChangeID3v1Tag(path, [&](ID3v1Tag& tag) { tag.SetArtist(text); });
}
inline void WriteID3v1Album(const std::string& path, const std::string& text) {
  ChangeID3v1Tag(path, [&](ID3v1Tag& tag) { tag.SetAlbum(text); });
}
inline void WriteID3v1Year(const std::string& path, const std::string& text) {
  ChangeID3v1Tag(path, [&](ID3v1Tag& tag) { tag.SetYear(text); });
}
inline void WriteID3v1Comment(const std::string& path, const std::string& text) {
  ChangeID3v1Tag(path, [&](ID3v1Tag& tag) { tag.SetComment(text); });
}
inline void WriteID3v1Track(const std::string& path, int track) {
  ChangeID3v1Tag(path, [&](ID3v1Tag& tag) { tag.SetTrack(track); });
}
inline void WriteID3v1Genre(const std::string& path, int genre) {
  ChangeID3v1Tag(path, [&](ID3v1Tag& tag) { tag.SetGenre(genre); });
}

}  // namespace virelo::test
