// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "platform/trash_folder.h"

namespace virelo {

// Where deleted files go. Whoever runs the program says how the user confirms (the GUI
// asks, the command-line tool takes the yes from its command line); the move itself is
// the freedesktop.org trash of the platform layer for both.
class Trash {
 public:
  virtual ~Trash() = default;
  // Asks whether `count` files may be moved to the trash; false leaves every file alone.
  virtual bool confirmMove(int count) = 0;
  // Moves one file into the trash, from where the user can restore it. False, with the
  // errno and, when no trash can be used for the file, the reason in `failure`, when the
  // file was not moved (it is then still where it was).
  virtual bool moveToTrash(const std::string& path, TrashFailure& failure);
};

}  // namespace virelo
