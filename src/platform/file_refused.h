// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>

namespace virelo {

// A file an operation will not change, with the reason in the words a user reads in the
// Status column ("No ID3v1.1 Tag", "The APE tag is damaged; nothing was removed"). It is
// not a failure of the file system: the file is left exactly as it was.
class FileRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace virelo
