// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace virelo {

// The whole content of the file at `path` (a settings file, a lyrics file: small files
// read at once). Raises FileError when the file cannot be opened or read.
std::string ReadWholeFile(const std::string& path);

}  // namespace virelo
