// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/folder_loader.h"

#include <cerrno>
#include <exception>
#include <optional>

#include "codecs/id3v1_file.h"
#include "codecs/id3v2.h"
#include "codecs/mpeg_header.h"
#include "model/fill_record.h"
#include "model/outcome_of_exception.h"
#include "model/row_index.h"
#include "model/sort_rows.h"
#include "platform/file.h"
#include "platform/file_error.h"
#include "platform/file_system.h"
#include "platform/folder_search.h"

namespace virelo {

namespace {

// The folder search takes "/" for the root, which the load holds as an empty path.
std::string SearchedPath(const std::string& folder) { return folder.empty() ? "/" : folder; }

bool IsOutOfDescriptors(int osError) { return osError == EMFILE || osError == ENFILE; }

MpegHeaderTexts DescribeMpeg(const File* file, const std::string& path) {
  MpegHeader header;
  try {
    if (file) header.Analyse(*file);
    else header.Analyse(path);
    return header.Describe();
  } catch (...) {
    // The analysis is not meant to fail; should it, the file counts as one without a
    // valid frame (an empty path fails the extension test, so nothing is read again).
    MpegHeader none;
    none.Analyse(std::string());
    return none.Describe();
  }
}

}  // namespace

const char* const kRecoveredNote = "recovered: an interrupted write was finished from the copy it left";

void LoadFileRecords(const std::string& path, MpegHeaderTexts& mpg, ID3v1Record& v1, ID3v2Record& v2,
                     FileOutcome& status) {
  status = FileOutcome();
  // One open serves every reader; a file that cannot be opened still gets its records.
  // Built in place: a File carries its read blocks, which a move would copy.
  std::optional<File> file;
  std::exception_ptr openFailure;
  try {
    file.emplace(path, File::Mode::read);
  } catch (...) {
    openFailure = std::current_exception();
  }

  mpg = DescribeMpeg(file ? &*file : nullptr, path);

  // The ID3v1.1 read's failure is the one the Status shows; the ID3v2 read's shows when
  // the first went through.
  try {
    errno = 0;
    if (openFailure) std::rethrow_exception(openFailure);
    FillRecord(v1, ID3v1File::Read(*file));
  } catch (...) {
    FillRecord(v1, ID3v1File::DefaultValues());
    status = OutcomeOfCurrentException(kNoMemoryToReadText);
  }

  try {
    errno = 0;
    // A file the tag library cannot open reads as one without a tag; its ID3v1.1 read
    // has recorded the reason already.
    FillRecord(v2, openFailure ? NoID3v2Tag() : ReadID3v2(*file));
  } catch (...) {
    FillRecord(v2, NoID3v2Tag());
    if (status.IsOk()) status = OutcomeOfCurrentException(kNoMemoryToReadText);
  }
}

FolderLoader::FolderLoader(Workspace& workspace, Reporter& reporter, ListChanges& changes)
    : ws_(workspace), reporter_(reporter), changes_(changes) {}

bool FolderLoader::IsMp3Entry(const std::string& fullPath, bool isFolder) {
  return !isFolder && HasMp3Extension(fullPath);
}

bool FolderLoader::EnterFolder(const std::string& folder, std::set<std::pair<dev_t, ino_t>>& visited) {
  FileStatus status;
  if (GetFileStatus(SearchedPath(folder), status) != 0) return true;  // the search reports nothing
  return visited.insert({status.device, status.inode}).second;
}

bool FolderLoader::PumpAndCheckCancel() {
  reporter_.pump();
  if (reporter_.cancelled()) cancelled_ = true;
  return Stopped();
}

// The folder being searched is the recursion's own argument: the workspace's current
// folder is the folder the user loaded and stays so while the tree is walked. Each folder
// is read whole and closed before its subfolders are entered, so the depth of the tree
// never costs open descriptors.
void FolderLoader::CountMp3Files(const std::string& folder) {
  if (!EnterFolder(folder, countVisited_)) return;
  std::vector<FolderEntry> entries;
  // A folder that cannot be read is named by the reading pass; only running out of
  // descriptors stops the load here.
  if (const int err = ReadFolder(SearchedPath(folder), entries); IsOutOfDescriptors(err)) {
    Fail(SearchedPath(folder));
    return;
  }
  for (const FolderEntry& entry : entries) {
    if (PumpAndCheckCancel()) break;
    if (entry.isFolder && ws_.includeSubfolders) {
      CountMp3Files(entry.fullPath);
    } else if (IsMp3Entry(entry.fullPath, entry.isFolder)) {
      ++ws_.filesFound;
    }
  }
}

void FolderLoader::RecoverFolderOnce(const std::string& folder) {
  if (recoveredFolders_.insert(folder).second) recovery_.add(RecoverInterruptedRewrites(folder));
}

void FolderLoader::ScanFolder(const std::string& folder) {
  if (!EnterFolder(folder, scanVisited_)) return;
  RecoverFolderOnce(SearchedPath(folder));
  std::vector<FolderEntry> entries;
  const int err = ReadFolder(SearchedPath(folder), entries);
  if (IsOutOfDescriptors(err)) {
    Fail(SearchedPath(folder));
    return;
  }
  // The entries read before a failure are still loaded; the folder is named all the same.
  if (err != 0) result_.unreadableFolders.push_back({SearchedPath(folder), err});
  for (const FolderEntry& entry : entries) {
    if (PumpAndCheckCancel()) break;
    if (IsMp3Entry(entry.fullPath, entry.isFolder)) LoadFile(entry.fullPath, entry.name);
    if (entry.isFolder && ws_.includeSubfolders && !Stopped()) ScanFolder(entry.fullPath);
  }
  reporter_.setStatusLine(LoadStatusLine(ws_.fileCount, ws_.filesFound, ws_.includeSubfolders, result_));
}

void FolderLoader::Fail(const std::string& path) {
  if (result_.failure.empty()) result_.failure = OutOfDescriptorsText(path);
}

void FolderLoader::EnsureRoom() {
  // Each file gets its elements as it is read, so that making them is spread over the
  // load; a file that appeared after the counting pass gets them as well (the arrays then
  // grow past their reserve, which is safe: nothing points into them before LinkRecords).
  const auto needed = static_cast<size_t>(ws_.fileCount) + 1;
  if (ws_.locations.size() < needed) ws_.ResizeRecords(needed);
}

void FolderLoader::LoadFile(const std::string& path, const std::string& name) {
  EnsureRoom();
  const auto i = static_cast<size_t>(ws_.fileCount);
  ws_.locations[i] = FileLocation{name, path};
  LoadFileRecords(path, ws_.mpegHeaders[i], ws_.id3v1Records[i], ws_.id3v2Records[i], ws_.outcomes[i]);
  if (recovery_.wasRecovered(path)) ws_.outcomes[i].note = kRecoveredNote;
  ++ws_.fileCount;
  reporter_.stepProgress();
  // The file keeps its row and its reason; the files after it would fail the same way.
  if (ws_.outcomes[i].cause == static_cast<int>(FileCause::tooManyOpenFiles)) Fail(path);
}

void FolderLoader::LinkRecords() {
  const auto n = static_cast<size_t>(ws_.fileCount);
  ws_.id3v1Rows.resize(n);
  ws_.id3v2Rows.resize(n);
  for (size_t i = 0; i < n; ++i) {
    ws_.id3v1Records[i].mpegHeader = &ws_.mpegHeaders[i];
    ws_.id3v1Records[i].location = &ws_.locations[i];
    ws_.id3v1Records[i].outcome = &ws_.outcomes[i];
    ws_.id3v2Records[i].mpegHeader = &ws_.mpegHeaders[i];
    ws_.id3v2Records[i].location = &ws_.locations[i];
    ws_.id3v2Records[i].outcome = &ws_.outcomes[i];
    ws_.id3v1Rows[i] = &ws_.id3v1Records[i];
    ws_.id3v2Rows[i] = &ws_.id3v2Records[i];
  }
}

void FolderLoader::StartLoad(int filesFound) {
  reporter_.startProgress("Reading", filesFound);
  const auto n = static_cast<size_t>(filesFound);
  ws_.id3v1Rows.clear();
  ws_.id3v2Rows.clear();
  ws_.id3v1RowOfFile.clear();
  ws_.id3v2RowOfFile.clear();
  // Fresh elements, made as each file is read: a previous load leaves nothing behind, not
  // even an outcome, and making 100,000 records at once here would keep the program
  // from handling events for a noticeable time. The reserve only takes address space.
  ws_.ResizeRecords(0);
  ws_.ReserveRecords(n);
  scanVisited_.clear();
  recoveredFolders_.clear();
  recovery_ = CopyRecovery();
}

void FolderLoader::FinishLoad() {
  if (cancelled_ && result_.stopped == LoadResult::Stop::none) result_.stopped = LoadResult::Stop::whileReading;
  cancelled_ = false;
  reporter_.endProgress();
  reporter_.setStatusLine(LoadStatusLine(ws_.fileCount, ws_.filesFound, ws_.includeSubfolders, result_));
  const auto n = static_cast<size_t>(ws_.fileCount);
  ws_.ResizeRecords(n);
  LinkRecords();
  // Both lists start in file name order. Their records of one file share the file name,
  // so one stable sort gives the order of both: the ID3v2.x view follows the sorted one.
  // Events are let through while a big list is sorted (a cancel no longer counts here).
  reporter_.pump();
  SortRows(ws_.id3v1Rows, kFileNameColumn, true, [this] { reporter_.pump(); });
  for (size_t row = 0; row < n; ++row) {
    ws_.id3v2Rows[row] = &ws_.id3v2Records[static_cast<size_t>(ws_.id3v1Rows[row] - ws_.id3v1Records.data())];
  }
  RebuildRowIndex(ws_);
  changes_.listRebuilt(ListKind::v1);
  changes_.listRebuilt(ListKind::v2);
  for (const std::string& line : recovery_.describe()) reporter_.message(line);
  recovery_ = CopyRecovery();
  if (!result_.failure.empty()) reporter_.message(result_.failure);
}

void FolderLoader::BeginLoad() {
  ws_.fileCount = 0;
  ws_.filesFound = 0;
  cancelled_ = false;
  result_ = LoadResult();
  countVisited_.clear();
}

LoadResult FolderLoader::LoadFolder() {
  BeginLoad();
  CountMp3Files(ws_.currentFolder);
  if (cancelled_) result_.stopped = LoadResult::Stop::whileCounting;
  StartLoad(ws_.filesFound);
  if (result_.failure.empty()) ScanFolder(ws_.currentFolder);
  FinishLoad();
  return result_;
}

LoadResult FolderLoader::LoadPaths(const std::vector<std::string>& paths) {
  BeginLoad();
  for (const std::string& path : paths) {
    if (Stopped()) break;
    FileStatus status;
    const bool isFolder = GetFileStatus(path, status) == 0 && status.isFolder();
    if (isFolder) {
      CountMp3Files(path);
    } else if (IsMp3Entry(path, false)) {
      ++ws_.filesFound;
    }
  }
  if (cancelled_) result_.stopped = LoadResult::Stop::whileCounting;
  StartLoad(ws_.filesFound);
  for (const std::string& path : paths) {
    if (Stopped()) break;
    FileStatus status;
    const bool isFolder = GetFileStatus(path, status) == 0 && status.isFolder();
    if (isFolder) {
      ScanFolder(path);
    } else if (IsMp3Entry(path, false)) {
      RecoverFolderOnce(FolderPartOf(path));
      LoadFile(path, FileNameOf(path));
    }
  }
  FinishLoad();
  return result_;
}

}  // namespace virelo
