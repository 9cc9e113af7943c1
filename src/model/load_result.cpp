// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/load_result.h"

#include "platform/file_error.h"

namespace virelo {

std::string LoadStatusLine(int fileCount, const LoadResult& result) {
  std::string line = "Status: " + std::to_string(fileCount) + " Files";
  const std::size_t unreadable = result.unreadableFolders.size();
  if (unreadable == 1) {
    line += " (1 folder could not be read)";
  } else if (unreadable > 1) {
    line += " (" + std::to_string(unreadable) + " folders could not be read)";
  }
  return line;
}

std::string UnreadableFolderText(const UnreadableFolder& folder) {
  return "ERROR: The folder could not be read: " + OsErrorText(folder.osError);
}

std::string OutOfDescriptorsText(const std::string& path) {
  return "The load stopped: too many files are open to read \"" + path +
         "\". Close other programs or raise the limit of open files (ulimit -n), then load again.";
}

}  // namespace virelo
