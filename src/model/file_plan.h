// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "codecs/tag_texts.h"

namespace virelo {

// What a batch would do to one file, written down instead of done: a preview. The steps of
// an operation take one when they run as a preview; they check and compute exactly as the
// real run does and, where the run would write, rename or move, tell it here instead.
class FilePlan {
 public:
  explicit FilePlan(std::string path) : path_(std::move(path)) {}

  // Where the file would be after the steps told so far (its path at the start).
  const std::string& path() const { return path_; }
  // One line per change, in the order the run would make them; none: nothing would change.
  const std::vector<std::string>& changes() const { return changes_; }

  // The file would get another name in its folder: "Rename: old.mp3 → new.mp3".
  void Rename(const std::string& newPath);
  // The file would go into another folder: "Move: /old/folder/ → /new/folder/".
  void Move(const std::string& newPath);
  // The fields of a tag version that would change, one line each in the
  // order Title, Artist, Album, Year, Comment, Track, Genre: "ID3v2 Title: Old → New" (an
  // empty text reads "(empty)").
  void ChangeFields(std::string_view tagName, const TagTexts& before, const TagTexts& after);
  // An action told in words, for a step that has no finer preview ("Remove the ID3v2 tag").
  void Act(std::string action) { changes_.push_back(std::move(action)); }

 private:
  std::string path_;
  std::vector<std::string> changes_;
};

}  // namespace virelo
