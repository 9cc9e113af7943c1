// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/undo_folders.h"

#include <optional>

#include "platform/birth_time.h"
#include "platform/file_system.h"

namespace virelo {

namespace {

// The folder that holds `folder` (a path ending in "/"), ending in "/"; empty at the root.
std::string ParentOf(const std::string& folder) {
  if (folder.size() < 2) return {};
  return FolderPartOf(folder.substr(0, folder.size() - 1));
}

}  // namespace

void RemoveFoldersLeftEmpty(const std::string& left, const std::string& returnedTo, const timespec& batchStart) {
  const std::string kept = FolderPartOf(returnedTo);
  for (std::string folder = FolderPartOf(left); folder.size() > 1 && kept.rfind(folder, 0) != 0;
       folder = ParentOf(folder)) {
    const std::string path = folder.substr(0, folder.size() - 1);
    const std::optional<timespec> born = BirthTime(path);
    if (!born || EarlierThan(*born, batchStart)) return;
    if (RemoveFolder(path) != 0) return;  // not empty (or not ours to remove): it stays
    SyncFolder(ParentOf(folder));
  }
}

}  // namespace virelo
