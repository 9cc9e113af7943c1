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

  bool complete() const { return unreadableFolders.empty() && failure.empty(); }
};

// The status line at the end of a load: "Status: 12 Files", followed by the number of
// folders that could not be read when there are any ("Status: 12 Files (1 folder could
// not be read)").
std::string LoadStatusLine(int fileCount, const LoadResult& result);

// "ERROR: " and why a folder could not be read, as a failed file's Status reads.
std::string UnreadableFolderText(const UnreadableFolder& folder);

// Why a load stopped when the descriptors ran out (EMFILE, ENFILE) at `path`: the list
// would be incomplete without a word, so the load ends and says so.
std::string OutOfDescriptorsText(const std::string& path);

}  // namespace virelo
