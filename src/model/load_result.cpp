// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/load_result.h"

#include "platform/file_error.h"

namespace virelo {

std::string LoadStatusLine(int fileCount, int filesFound, bool withSubfolders, const LoadResult& result) {
  std::string line;
  // The opening depends on how the load ended: filesFound is only shown for a load stopped while
  // reading, and a load stopped while counting shows no count at all.
  switch (result.stopped) {
    case LoadResult::Stop::none: line = "Status: " + std::to_string(fileCount) + " Files"; break;
    case LoadResult::Stop::whileCounting: line = "Status: Loading stopped before any file was read"; break;
    case LoadResult::Stop::whileReading:
      line = "Status: Loading stopped after " + std::to_string(fileCount) + " of " + std::to_string(filesFound) +
             " Files";
      break;
  }
  // The notes are joined after the opening: the first opens a bracket, each later one follows ";
  // ", so two notes give " (subfolders included; 3 folders could not be read)". With no notes,
  // nothing is added.
  std::vector<std::string> notes;
  if (withSubfolders) notes.emplace_back("subfolders included");
  const std::size_t unreadable = result.unreadableFolders.size();
  // One unreadable folder gets the singular wording; zero adds no note.
  if (unreadable == 1) {
    notes.emplace_back("1 folder could not be read");
  } else if (unreadable > 1) {
    notes.push_back(std::to_string(unreadable) + " folders could not be read");
  }
  for (std::size_t i = 0; i < notes.size(); ++i) line += (i == 0 ? " (" : "; ") + notes[i];
  if (!notes.empty()) line += ")";
  return line;
}

std::string UnreadableFolderText(const UnreadableFolder& folder) {
  // Only the errno's words follow "ERROR: "; the folder's path is not part of the text.
  return "ERROR: The folder could not be read: " + OsErrorText(folder.osError);
}

std::string OutOfDescriptorsText(const std::string& path) {
  return "The load stopped: too many files are open to read \"" + path +
         "\". Close other programs or raise the limit of open files (ulimit -n), then load again.";
}

}  // namespace virelo
