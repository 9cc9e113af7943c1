#include "formats/move_to_directory_format.h"

#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "formats/fid3lib.h"
#include "formats/name_text.h"
#include "platform/file_error.h"
#include "platform/file_system.h"
#include "textcase/illegal_chars.h"

namespace virelo {

namespace {

bool HasControlChar(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) < 32) return true;
  return false;
}

// Creates each missing folder from the root pieces down and gives the folder the file
// goes into, ending in "/". A folder that cannot be created is left to the move to report.
std::string CreateFolders(const std::vector<std::string>& pieces) {
  std::string folder = WithOneTrailing(pieces.front(), '/');
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    folder += pieces[i];
    FileStatus status;
    if (GetFileStatus(folder, status) != 0 || !status.isFolder()) CreateFolder(folder);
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
  if (record.pFilePathData == nullptr)
    throw std::system_error(EINVAL, std::generic_category(), "tag record without its path record");
  return record;
}

template <typename Record>
std::string MoveAlongFormat(const Record& record, std::vector<std::string> pieces,
                            const CParsedDirFormat& format, Reporter& reporter) {
  if (pieces.empty()) throw std::system_error(EINVAL, std::generic_category(), "no folder list");
  const std::string& oldPath = record.pFilePathData->szFilePath;

  // The level pieces follow the root pieces; a literal level is checked like a built one.
  for (std::size_t i = pieces.size() - format.m_listLevels.size(); i < pieces.size(); ++i) {
    if (const std::string problem = FolderPieceProblem(pieces[i]); !problem.empty()) {
      reporter.message(problem);
      return oldPath;
    }
  }

  const std::string newPath = CreateFolders(pieces) + record.pFilePathData->szFileName;
  if (newPath == oldPath) return oldPath;
  if (const int error = MoveFileNoReplace(oldPath, newPath); error != 0) {
    reporter.message(OsErrorText(error));
    return oldPath;
  }
  RemoveEmptiedFolders(oldPath, newPath);
  return newPath;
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

std::string MoveToDirectoryFormat(const structID3v11& record, const CParsedDirFormat& format,
                                  const RenameOptions& options, Reporter& reporter) {
  cfid3lib worker(reporter);
  return MoveAlongFormat(record, worker.BuildFolderListV1(format, LinkedRecord(record), options), format,
                         reporter);
}

std::string MoveToDirectoryFormat(const structID3v2x& record, const CParsedDirFormat& format,
                                  const RenameOptions& options, Reporter& reporter) {
  cfid3lib worker(reporter);
  return MoveAlongFormat(record, worker.BuildFolderListV2(format, LinkedRecord(record), options), format,
                         reporter);
}

}  // namespace virelo
