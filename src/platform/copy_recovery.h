// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace virelo {

// A file whose interrupted in-place rewrite was finished from its recovery copy.
struct RecoveredFile {
  std::string path;      // the file (the folder as given, then its name)
  std::string copyPath;  // the recovery copy it was restored from, removed since
};

// A copy of Virelo's that stays where it is because it cannot be used safely: its file is
// gone or was replaced, or restoring from it failed. `reason` tells the user why.
struct KeptCopy {
  std::string path;
  std::string reason;
};

// What the recovery of one or more folders did.
struct CopyRecovery {
  std::vector<RecoveredFile> recovered;
  std::vector<KeptCopy> kept;

  bool empty() const { return recovered.empty() && kept.empty(); }
  bool wasRecovered(const std::string& path) const;
  void add(CopyRecovery&& other);
  // One sentence per recovered file and per kept copy, for the user.
  std::vector<std::string> describe() const;
};

// Finishes in `folder` (a path, "" for the working folder) the in-place rewrites that a
// killed or failed run left half-done. A recovery copy ("<name>.virelo-recovery-XXXXXX")
// is used only when it carries Virelo's recovery mark (CopyMark), its size is the one the
// mark notes (the complete new content), nobody holds it locked (a running rewrite), the
// file it was made for is still that very file (same inode) and the copy can be removed
// afterwards: the content is then written over the file in place and synced, and the copy
// removed. Copies of Virelo's that cannot be used, and temporary copies whose original is
// gone, are never removed here: they come back in `kept`. Files without Virelo's mark are
// not touched, whatever their name.
CopyRecovery RecoverInterruptedRewrites(const std::string& folder);
// The same, in the same listing of the folder, hands every temporary copy's name to
// `alsoVisit` together with the open folder (after the recovery looked at it), so that a
// tidy of the folder lists it once.
using TemporaryCopyVisitor = std::function<void(int folderFd, const char* name)>;
CopyRecovery RecoverInterruptedRewrites(const std::string& folder, const TemporaryCopyVisitor& alsoVisit);

}  // namespace virelo
