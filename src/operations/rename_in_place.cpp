// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/rename_in_place.h"

#include <cerrno>

#include "operations/batch_frame.h"
#include "operations/list_rows.h"
#include "platform/file_system.h"
#include "platform/rename_no_replace.h"
#include "textcase/illegal_chars.h"

namespace virelo {

namespace {

// A typed name the file systems of other machines would refuse, or one that would move
// the file into another folder, is refused here as the system refuses a bad name.
bool IsRefusedName(const std::string& name) {
  if (name.empty() || HasForbiddenNameChar(name)) return true;
  for (char c : name) {
    if (static_cast<unsigned char>(c) < 0x20) return true;
  }
  return false;
}

int MoveToName(const std::string& oldPath, const std::string& name) {
  if (IsRefusedName(name)) return EINVAL;
  return RenameNoReplace(oldPath, FolderPartOf(oldPath) + name);
}

constexpr std::size_t kExtensionLength = 4;  // ".mp3"

}  // namespace

std::string NameWithMp3Extension(const std::string& typedName) {
  if (typedName.empty() || HasMp3Extension(typedName)) return typedName;
  return typedName + ".mp3";
}

std::size_t NameStemLength(const std::string& name) {
  if (name.size() <= kExtensionLength || !HasMp3Extension(name)) return name.size();
  return name.size() - kExtensionLength;
}

bool RenameInPlace(Workspace& ws, ListKind list, int row, const std::string& typedName) {
  if (!IsValidRow(ws, list, row)) return false;
  const std::string oldPath = RowPath(ws, list, row);
  FileOutcome& status = RowOutcome(ws, list, row);
  status = FileOutcome();
  try {
    MakeWritable(oldPath);
  } catch (...) {
    status = OutcomeOfCurrentException(kNoMemoryForWorkText);
    return false;
  }
  const std::string name = NameWithMp3Extension(typedName);
  if (const int error = MoveToName(oldPath, name); error != 0) {
    status.osError = error;
    return false;
  }
  UpdateRowFile(ws, list, row, FolderPartOf(oldPath) + name);
  return true;
}

}  // namespace virelo
