// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

#include "model/list_changes.h"
#include "model/listed_folder.h"
#include "model/load_result.h"
#include "model/reporter.h"
#include "model/workspace.h"
#include "platform/copy_recovery.h"
#include "platform/file.h"

namespace virelo {

// Fills a Workspace from the MP3 files of a folder (and its subfolders when the
// workspace's recurse flag is set), in two passes: one that lists each folder once and
// counts, one that reads each file the count found (a file that appears after its folder
// was listed waits for the next load). The reporter receives the progress ("Reading"),
// the status line, a pump before each folder entry of the count, and before each file and
// subfolder of the reading, and the cancel request; `changes` hears that both lists were
// rebuilt. Before a folder's files are read, the rewrites a killed run left half-done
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

  // With `namesOnly`, the loads that follow read no file: each file gets its path and
  // name records, and its tag, header and error records stay empty for the caller to read
  // (ReadFileRecords) through the open it makes to change the file anyway.
  void SetNamesOnly(bool namesOnly) { namesOnly_ = namesOnly; }

  // Sets the three links of every tag record and fills both views in loading order.
  void LinkRecords();

  // A directory entry is an MP3 file when it is not a folder and its path ends in ".mp3"
  // in any letter case.
  static bool IsMp3Entry(const std::string& fullPath, bool isFolder);

 private:
  // Lists `folder` (tree) into listed_ and adds the number of its MP3 files to
  // filesFound; returns the folder's index in listed_, or ListedFolder::kNone when the
  // folder was entered before in this load (a link back up the tree).
  std::size_t CountMp3Files(const std::string& folder);
  // Reads the entries of an open folder into its listing, letting input through between them.
  void ListEntries(FolderSearch& search, ListedFolder& listing);
  // Loads every MP3 file of the listed folder (tree) at index fileCount onwards.
  void ScanFolder(std::size_t listing);
  // Lets input through before a folder entry; true once the load is to stop.
  bool PumpAndCheckCancel();
  // True once the user asked to stop or the load failed.
  bool Stopped() const { return cancelled_ || !result_.failure.empty(); }
  // Stops the load: the descriptors ran out at `path`.
  void Fail(const std::string& path);
  void BeginLoad();
  void StartLoad(int filesFound);
  void FinishLoad();
  void LoadFile(const std::string& path, const std::string& name, File::Listed listed);
  void EnsureRoom();
  // Finishes the interrupted rewrites of `folder`, once per load.
  void RecoverFolderOnce(const std::string& folder);
  // False when the folder was visited already in this load (a link back up the tree).
  bool EnterFolder(const FolderSearch& search, const std::string& folder);

  Workspace& ws_;
  Reporter& reporter_;
  ListChanges& changes_;
  bool cancelled_ = false;
  bool namesOnly_ = false;
  LoadResult result_;
  std::set<std::pair<dev_t, ino_t>> visited_;
  // Every folder the counting pass listed, for the reading pass.
  std::vector<ListedFolder> listed_;
  std::set<std::string> recoveredFolders_;
  CopyRecovery recovery_;
};

// The note in the Status of a file whose load finished an interrupted rewrite.
extern const char* const kRecoveredNote;

// Reads one file into its four records, recording read failures in `status` (memory
// running out included, in words). Shared by the folder load and anything else that
// reads a file the way the load does.
// `listed` says whether a folder listing has just reported a regular file at `path`.
void LoadFileRecords(const std::string& path, MpegHeaderTexts& mpg, ID3v1Record& v1, ID3v2Record& v2,
                     FileOutcome& status, File::Listed listed = File::Listed::unknown);
// The same from a file the caller opened (null when its open failed with `openFailure`,
// which is then recorded as the load records it).
void ReadFileRecords(const File* file, const std::exception_ptr& openFailure, const std::string& path,
                     MpegHeaderTexts& mpg, ID3v1Record& v1, ID3v2Record& v2, FileOutcome& status);

}  // namespace virelo
