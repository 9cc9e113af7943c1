// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace virelo {

// A folder of the tree whose entries could not be read, and the errno that said why.
struct UnreadableFolder {
  std::string path;
  int osError = 0;
};

// What a folder load reports besides the records: the folders it could not read (their
// MP3 files are missing from the lists) and, when the load had to stop before its end,
// why. A cancelled load is no failure.
struct LoadResult {
  std::vector<UnreadableFolder> unreadableFolders;
  std::string failure;
  // The user stopped the load: while the files were counted (none was read then), or
  // while they were read.
  enum class Stop { none, whileCounting, whileReading };
  Stop stopped = Stop::none;

  bool complete() const { return unreadableFolders.empty() && failure.empty(); }
};

// The status line of a load: "Status: 12 Files", followed in brackets by whether the
// subfolders were loaded too and by the number of folders that could not be read
// ("Status: 12 Files (subfolders included; 1 folder could not be read)"). A load the user
// stopped says so and how far it came: "Status: Loading stopped after 5 of 12 Files", or
// "Status: Loading stopped before any file was read" when it stopped while counting.
std::string LoadStatusLine(int fileCount, int filesFound, bool withSubfolders, const LoadResult& result);

// "ERROR: " and why a folder could not be read, as a failed file's Status reads.
std::string UnreadableFolderText(const UnreadableFolder& folder);

// Why a load stopped when the descriptors ran out (EMFILE, ENFILE) at `path`: the list
// would be incomplete without a word, so the load ends and says so.
std::string OutOfDescriptorsText(const std::string& path);

}  // namespace virelo
