// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace virelo {

// How a format box's text reads after an edit made on the user's behalf, and where the
// caret goes (a byte offset into `text`).
struct FormatBoxEdit {
  std::string text;
  std::size_t caret = 0;
  bool changed = false;
  // The placeholders the typing codes put in, in the order they were put in.
  std::vector<std::string> placeholdersTyped;
};

// The typing codes of the filename format box: "*1" <Artist>, "*2" <Title>, "*3" <Album>,
// "*4" <Year>, "*5" <Comment>, "*6" <Track>, "*0" <Ignore>. The first occurrence of a code
// is replaced, then the text is looked at again from the first code on, until no code is
// left; the caret stands after the last replacement (unchanged text keeps `caret`).
FormatBoxEdit ExpandFilenameShortcuts(std::string_view text, std::size_t caret);

// The typing codes of the directory format box: "*1" <Artist>, "*3" <Album>, "*4" <Year>,
// "*5" <Comment>, "*7" <Genre>, "*0" <Ignore>, and "*8", which is removed and makes
// "<Current Folder>/" the root: the first such root is removed and one is put at the start.
FormatBoxEdit ExpandDirShortcuts(std::string_view text, std::size_t caret);

// The root that stands for the folder the file is in, as typed into a directory format.
inline constexpr std::string_view kCurrentFolderRootText = "<Current Folder>/";

// `text` without the first occurrence of `piece` (unchanged when `piece` is empty or
// missing).
std::string WithoutFirst(std::string text, std::string_view piece);

// The "<Current Folder> = *8" button: the first "<Current Folder>/" root and then the first
// occurrence of the root put in last (`previousRoot`, empty for none) are removed, and
// "<Current Folder>/" is put at the start. The caret stands after the new root.
FormatBoxEdit WithCurrentFolderRoot(std::string_view format, std::string_view previousRoot);

// A chosen folder as a directory format's root: its trailing "/" removed and one appended,
// so "/home/u/Music/" and "/home/u/Music" give "/home/u/Music/" and "/" stays "/".
std::string FolderRootText(std::string_view folder);

// The "Use Folder" button: the first "<Current Folder>/" root and the first occurrence of
// `rootText` (made by FolderRootText) are removed and `rootText` is put at the start. The
// caret stands after the new root.
FormatBoxEdit WithFolderRoot(std::string_view format, std::string_view rootText);

}  // namespace virelo
