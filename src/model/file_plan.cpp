// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/file_plan.h"

#include "platform/file_system.h"

namespace virelo {

namespace {

// This separator is placed between the old and new value of every change line.
constexpr std::string_view kArrow = " \u2192 ";

// A cleared or unset field reads "(empty)" instead of showing nothing after the arrow.
std::string Shown(const std::string& text) { return text.empty() ? "(empty)" : text; }

}  // namespace

void FilePlan::Rename(const std::string& newPath) {
  // An unchanged path adds no line. `path_` is updated so that later steps compare against the
  // planned location.
  if (newPath == path_) return;
  changes_.push_back("Rename: " + FileNameOf(path_) + std::string(kArrow) + FileNameOf(newPath));
  path_ = newPath;
}

void FilePlan::Move(const std::string& newPath) {
  if (newPath == path_) return;
  std::string line = "Move: " + FolderPartOf(path_) + std::string(kArrow) + FolderPartOf(newPath);
  // The new name is appended only when it differs, so renaming /a/x.mp3 to /b/y.mp3 reads "Move:
  // /a/ → /b/y.mp3".
  if (FileNameOf(newPath) != FileNameOf(path_)) line += FileNameOf(newPath);
  changes_.push_back(std::move(line));
  path_ = newPath;
}

void FilePlan::ChangeFields(std::string_view tagName, const TagTexts& before, const TagTexts& after) {
  // This table of pointers to members fixes the order of the lines and pairs each field with its
  // label.
  const struct {
    const char* name;
    std::string TagTexts::*text;
  } kFields[] = {{"Title", &TagTexts::title},     {"Artist", &TagTexts::artist}, {"Album", &TagTexts::album},
                 {"Year", &TagTexts::year},       {"Comment", &TagTexts::comment}, {"Track", &TagTexts::track},
                 {"Genre", &TagTexts::genre}};
  for (const auto& field : kFields) {
    const std::string& old = before.*field.text;
    const std::string& now = after.*field.text;
    // Fields that stay the same give no line.
    if (old == now) continue;
    changes_.push_back(std::string(tagName) + " " + field.name + ": " + Shown(old) + std::string(kArrow) + Shown(now));
  }
}

}  // namespace virelo
