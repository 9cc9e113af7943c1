// SPDX-License-Identifier: GPL-3.0-or-later
// The one file a fuzz target writes each input to and reads back.
#pragma once

#include <string>

namespace virelo::fuzz {

// A path in a folder of its own under $TMPDIR (or /tmp), made on the first call.
const std::string& FuzzFilePath();
// The whole content of the file at `path`.
std::string ReadAll(const std::string& path);
// Replaces the content of the file at `path` with `bytes`; aborts when that fails.
void WriteAll(const std::string& path, const std::string& bytes);

}  // namespace virelo::fuzz
