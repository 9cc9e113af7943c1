#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/file.h"

namespace virelo {

// Gives `path` new content without ever leaving a half-written file behind: `produce`
// writes the complete new content into a temporary file in the same folder, which is then
// flushed to disk and renamed over the original, keeping the original's permission bits.
// When `produce` or any step fails, the temporary file is removed, the original is left
// byte for byte as it was, and the FileError (or whatever `produce` threw) is raised again.
void ReplaceFileContents(const std::string& path, const std::function<void(File& out)>& produce);

// Copies `length` bytes of `in` starting at `from` to `out` at `outOffset`, through a
// buffer; returns the number copied (fewer when `in` ends first).
std::int64_t CopyFileRange(const File& in, std::int64_t from, std::int64_t length, File& out,
                           std::int64_t outOffset);

}  // namespace virelo
