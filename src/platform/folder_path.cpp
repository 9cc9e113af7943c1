// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folder_path.h"

namespace virelo {

// The size() > 1 test keeps the root "/" from becoming an empty string.
std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace virelo
