#pragma once

#include <string>

namespace virelo {

// Where deleted files go, supplied by whoever runs the program: the GUI asks the user and
// uses the desktop's trash; the command-line tool has its own trash writer and takes the
// user's yes from its command line.
class Trash {
 public:
  virtual ~Trash() = default;
  // Asks whether `count` files may be moved to the trash; false leaves every file alone.
  virtual bool confirmMove(int count) = 0;
  // Moves one file into the trash, from where the user can restore it. False, with the
  // errno in osError, when the file was not moved (it is then still where it was).
  virtual bool moveToTrash(const std::string& path, int& osError) = 0;
};

}  // namespace virelo
