// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

#include "model/list_changes.h"
#include "model/load_result.h"
#include "model/reporter.h"
#include "model/workspace.h"
#include "platform/copy_recovery.h"

namespace virelo {

// Fills a Workspace from the MP3 files of a folder (and its subfolders when the
// workspace's recurse flag is set), in two passes: one that counts, one that reads each
// file. The reporter receives the progress ("Reading"), the status line, a pump before
// each folder entry of both passes and the cancel request; `changes` hears that both lists
// were rebuilt. Before a folder's files are read, the rewrites a killed run left half-done
// there are finished from their recovery copies (RecoverInterruptedRewrites): such a file's
// Status says so, and a message at the end of the load names each restored file and
// each copy of Virelo's that was kept. A folder that cannot be read is left out and named
// in the result and in the last status line; running out of descriptors stops the load,
// whose reason then goes to the reporter's message() once the lists are rebuilt from the
// files read so far.
class FolderLoader {
 public:
  FolderLoader(Workspace& workspace, Reporter& reporter, ListChanges& changes = QuietListChanges());

  // Replaces the whole model by the files of workspace.currentFolder.
  LoadResult LoadFolder();
  // The same for several starting points: each folder is loaded as LoadFolder loads
  // one, each file that passes the name test becomes one more entry.
  // currentFolder is left as it was.
  LoadResult LoadPaths(const std::vector<std::string>& paths);

  // Sets the three links of every tag record and fills both views in loading order.
  void LinkRecords();

  // A directory entry is an MP3 file when it is not a folder and its path ends in ".mp3"
  // in any letter case.
  static bool IsMp3Entry(const std::string& fullPath, bool isFolder);

 private:
  // Adds the number of MP3 files of `folder` (tree) to filesFound.
  void CountMp3Files(const std::string& folder);
  // Loads every MP3 file of `folder` (tree) at index fileCount onwards.
  void ScanFolder(const std::string& folder);
  // Lets input through before a folder entry; true once the load is to stop.
  bool PumpAndCheckCancel();
  // True once the user asked to stop or the load failed.
  bool Stopped() const { return cancelled_ || !result_.failure.empty(); }
  // Stops the load: the descriptors ran out at `path`.
  void Fail(const std::string& path);
  void BeginLoad();
  void StartLoad(int filesFound);
  void FinishLoad();
  void LoadFile(const std::string& path, const std::string& name);
  void EnsureRoom();
  // Finishes the interrupted rewrites of `folder`, once per load.
  void RecoverFolderOnce(const std::string& folder);
  // False when the folder was visited already in this pass (a link back up the tree).
  bool EnterFolder(const std::string& folder, std::set<std::pair<dev_t, ino_t>>& visited);

  Workspace& ws_;
  Reporter& reporter_;
  ListChanges& changes_;
  bool cancelled_ = false;
  LoadResult result_;
  std::set<std::pair<dev_t, ino_t>> countVisited_;
  std::set<std::pair<dev_t, ino_t>> scanVisited_;
  std::set<std::string> recoveredFolders_;
  CopyRecovery recovery_;
};

// The note in the Status of a file whose load finished an interrupted rewrite.
extern const char* const kRecoveredNote;

// Reads one file into its four records, recording read failures in `status` (memory
// running out included, in words). Shared by the folder load and anything else that
// reads a file the way the load does.
void LoadFileRecords(const std::string& path, MpegHeaderTexts& mpg, ID3v1Record& v1, ID3v2Record& v2,
                     FileOutcome& status);

}  // namespace virelo
