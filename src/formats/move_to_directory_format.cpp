// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/move_to_directory_format.h"

#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "formats/name_tagger.h"
#include "formats/name_text.h"
#include "model/file_failure.h"
#include "platform/file_error.h"
#include "platform/file_refused.h"
#include "platform/file_system.h"
#include "textcase/illegal_chars.h"

namespace virelo {

namespace {

bool HasControlChar(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) < 32) return true;
  return false;
}

// The file stays where it was: `what` says which step failed, the errno why. The cause
// of the errno is recorded when it has one of its own (a full disk reads as such), the
// errno itself otherwise.
[[noreturn]] void FailMove(const std::string& what, int osError) {
  FileOutcome status;
  const FileCause cause = FileCauseFromErrno(osError);
  if (cause == FileCause::generic || cause == FileCause::none) {
    status.osError = osError != 0 ? osError : EIO;
    status.reason = what + ": " + OsErrorText(status.osError);
  } else {
    status.cause = static_cast<int>(cause);
    status.reason = what + ": " + FileCauseMessage(cause);
  }
  throw FileFailure(std::move(status));
}

[[noreturn]] void RefusePiece(const std::string& problem) {
  FileOutcome status;
  status.cause = static_cast<int>(FileCause::badPath);
  status.reason = problem;
  throw FileFailure(std::move(status));
}

bool IsFolder(const std::string& path) {
  FileStatus status;
  return GetFileStatus(path, status) == 0 && status.isFolder();
}

// The folders one move created, deepest last. Unless the move is kept, they are removed
// again, deepest first, so that a move that fails half-way (a name or path too long for the
// file system, a full disk, a target that exists) leaves no empty folders behind. A folder
// that something else has filled meanwhile is not empty and stays.
class CreatedFolders {
 public:
  CreatedFolders() = default;
  CreatedFolders(const CreatedFolders&) = delete;
  CreatedFolders& operator=(const CreatedFolders&) = delete;
  ~CreatedFolders() {
    for (auto folder = folders_.rbegin(); folder != folders_.rend(); ++folder) RemoveFolder(*folder);
  }
  void add(const std::string& folder) { folders_.push_back(folder); }
  void keep() { folders_.clear(); }

 private:
  std::vector<std::string> folders_;
};

// Creates each missing folder from the root pieces down and gives the folder the file
// goes into, ending in "/". A folder that cannot be created (and is not there either)
// fails the move, naming that folder.
std::string CreateFolders(const std::vector<std::string>& pieces, CreatedFolders& created) {
  std::string folder = WithOneTrailing(pieces.front(), '/');
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    folder += pieces[i];
    if (!IsFolder(folder)) {
      const int error = CreateFolder(folder);
      if (error == 0) created.add(folder);
      if (error != 0 && !IsFolder(folder)) FailMove("The folder \"" + folder + "\" can't be created", error);
    }
    folder = WithOneTrailing(folder, '/');
  }
  return folder;
}

// After a move up the tree, removes the old folder and its parents while they are empty,
// stopping at the new folder.
void RemoveEmptiedFolders(const std::string& oldPath, const std::string& newPath) {
  const std::string newFolder = newPath.substr(0, newPath.rfind('/'));
  std::string folder = oldPath.substr(0, oldPath.rfind('/'));
  if (folder == newFolder || folder.compare(0, newFolder.size() + 1, newFolder + "/") != 0) return;
  while (folder != newFolder && RemoveFolder(folder) == 0) {
    const auto slash = folder.rfind('/');
    if (slash == std::string::npos) break;
    folder.erase(slash);
  }
}

template <typename Record>
const Record& LinkedRecord(const Record& record) {
  if (record.location == nullptr)
    throw std::system_error(EINVAL, std::generic_category(), "tag record without its path record");
  return record;
}

// True when the format has levels with placeholders and the tag gave a name to none of
// them: the folder path would then say nothing about the tag (an untagged file would stay
// where it is, or land in the root), so the file is not moved.
bool NoLevelFromTag(const std::vector<std::string>& pieces, const ParsedDirFormat& format) {
  const std::size_t first = pieces.size() - format.levels.size();
  bool anyPlaceholderLevel = false;
  for (std::size_t i = 0; i < format.levels.size(); ++i) {
    if (format.levels[i].placeholders.empty()) continue;
    anyPlaceholderLevel = true;
    if (!pieces[first + i].empty()) return false;
  }
  return anyPlaceholderLevel;
}

// True when something other than a folder holds the path (a folder cannot be created there).
bool HeldByNonFolder(const std::string& path) {
  FileStatus status;
  return GetFileStatus(path, status) == 0 && !status.isFolder();
}

// The preview of the move: the failures the creation of the folders and the move would meet
// on the disk as it is now, else the new path in the plan.
std::string PlanMove(const std::vector<std::string>& pieces, const std::string& oldPath, FilePlan& plan) {
  std::string folder = WithOneTrailing(pieces.front(), '/');
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    folder += pieces[i];
    if (HeldByNonFolder(folder)) FailMove("The folder \"" + folder + "\" can't be created", EEXIST);
    folder = WithOneTrailing(folder, '/');
  }
  const std::string newPath = folder + FileNameOf(oldPath);
  FileStatus taken;
  if (newPath != oldPath && GetFileStatus(newPath, taken) == 0)
    FailMove("The file can't be moved to \"" + newPath + "\"", EEXIST);
  plan.Move(newPath);
  return newPath;
}

template <typename Record>
std::string MoveAlongFormat(const Record& record, std::vector<std::string> pieces,
                            const ParsedDirFormat& format, FilePlan* plan) {
  if (pieces.empty()) throw std::system_error(EINVAL, std::generic_category(), "no folder list");
  // A preview moves the file from where its earlier steps would have put it.
  const std::string& oldPath = plan != nullptr ? plan->path() : record.location->filePath;

  // The level pieces follow the root pieces; a literal level is checked like a built one.
  for (std::size_t i = pieces.size() - format.levels.size(); i < pieces.size(); ++i) {
    if (const std::string problem = FolderPieceProblem(pieces[i]); !problem.empty()) RefusePiece(problem);
  }
  if (plan != nullptr) return PlanMove(pieces, oldPath, *plan);

  CreatedFolders created;
  const std::string newPath = CreateFolders(pieces, created) + record.location->fileName;
  if (newPath == oldPath) return oldPath;
  if (const int error = MoveFileNoReplace(oldPath, newPath); error != 0)
    FailMove("The file can't be moved to \"" + newPath + "\"", error);
  created.keep();
  RemoveEmptiedFolders(oldPath, newPath);
  return newPath;
}

template <typename Record>
std::string MoveRecord(const Record& record, const ParsedDirFormat& format, const RenameOptions& options,
                       Reporter& reporter, FilePlan* plan) {
  NameTagger worker(reporter);
  std::vector<std::string> pieces = worker.BuildFolderList(format, LinkedRecord(record), options);
  if (NoLevelFromTag(pieces, format)) throw FileRefused(worker.NoFoldersReason(format));
  return MoveAlongFormat(record, std::move(pieces), format, plan);
}

}  // namespace

std::string FolderPieceProblem(std::string_view piece) {
  if (piece == "." || piece == "..")
    return "The folder name \"" + std::string(piece) +
           "\" built from the directory format would leave the chosen folder";
  if (HasForbiddenNameChar(piece) || HasControlChar(piece))
    return "The folder \"" + std::string(piece) +
           "\" can't be created: a file or folder name can't contain any of the following "
           "\\/:*?<>|\" or a control character";
  return {};
}

std::string MoveToDirectoryFormat(const ID3v1Record& record, const ParsedDirFormat& format,
                                  const RenameOptions& options, Reporter& reporter, FilePlan* plan) {
  return MoveRecord(record, format, options, reporter, plan);
}

std::string MoveToDirectoryFormat(const ID3v2Record& record, const ParsedDirFormat& format,
                                  const RenameOptions& options, Reporter& reporter, FilePlan* plan) {
  return MoveRecord(record, format, options, reporter, plan);
}

}  // namespace virelo
