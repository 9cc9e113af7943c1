// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace virelo {

// Makes sure `folder` exists and only its owner may enter, read or write it (mode 0700):
// missing levels are created with that mode, and the last level gets it when it existed
// with another. Records of a user's files kept there are then no one else's to read.
// Raises FileError when a level cannot be created or the mode cannot be set.
void EnsurePrivateFolder(const std::string& folder);

}  // namespace virelo
