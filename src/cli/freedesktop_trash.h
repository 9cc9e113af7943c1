#pragma once

#include <ctime>
#include <string>

#include "operations/trash.h"

namespace virelo::cli {

// The user's home trash as the freedesktop.org trash standard lays it out, the same
// trash the desktop's file manager shows: $XDG_DATA_HOME/Trash (default
// ~/.local/share/Trash) with the file under files/ and a NAME.trashinfo under info/ that
// records its original path and the deletion time. The folders are created when missing.
//
// A file is moved by a rename, never copied: a file on another file system than the trash
// is not moved and its failure is EXDEV. The confirmation was given on the command line.
class FreedesktopTrash : public Trash {
 public:
  explicit FreedesktopTrash(bool confirmed) : confirmed_(confirmed) {}

  bool confirmMove(int) override { return confirmed_; }
  bool moveToTrash(const std::string& path, int& osError) override;

  // $XDG_DATA_HOME/Trash when that variable holds an absolute path, else ~/.local/share/Trash.
  static std::string TrashFolder();

 private:
  bool confirmed_;
};

// The text of a .trashinfo file for a file deleted from `absolutePath` at `when`
// (local time): the path percent-encoded except for unreserved characters and "/".
std::string TrashInfoText(const std::string& absolutePath, std::time_t when);

}  // namespace virelo::cli
