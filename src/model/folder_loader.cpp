// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/folder_loader.h"

#include <cerrno>
#include <exception>
#include <new>
#include <optional>

#include "codecs/id3v1.h"
#include "codecs/id3v2.h"
#include "codecs/mpg_header.h"
#include "model/fill_record.h"
#include "model/row_index.h"
#include "model/sort_rows.h"
#include "platform/file.h"
#include "platform/file_error.h"
#include "platform/file_system.h"
#include "platform/folder_search.h"

namespace virelo {

namespace {

// The errno to record for a failure that is not a file error. A failure without an errno
// still has to show as an error, never as "OK".
int OsErrorOf(const std::exception* e) {
  if (const auto* fe = dynamic_cast<const FileError*>(e); fe && fe->osError() != 0) return fe->osError();
  return errno != 0 ? errno : EIO;
}

// The folder search takes "/" for the root, which the load holds as an empty path.
std::string SearchedPath(const std::string& folder) { return folder.empty() ? "/" : folder; }

bool IsOutOfDescriptors(int osError) { return osError == EMFILE || osError == ENFILE; }

structszMpgHeader DescribeMpeg(const File* file, const std::string& path) {
  CMpgHeader header;
  try {
    if (file) header.Analyse(*file);
    else header.Analyse(path);
    return header.Describe();
  } catch (...) {
    // The analysis is not meant to fail; should it, the file counts as one without a
    // valid frame (an empty path fails the extension test, so nothing is read again).
    CMpgHeader none;
    none.Analyse(std::string());
    return none.Describe();
  }
}

}  // namespace

const char* const kRecoveredNote = "recovered: an interrupted write was finished from the copy it left";

void LoadFileRecords(const std::string& path, structszMpgHeader& mpg, structID3v11& v1, structID3v2x& v2,
                     CErrorStatus& status) {
  // One open serves every reader; a file that cannot be opened still gets its records.
  // Built in place: a File carries its read blocks, which a move would copy.
  std::optional<File> file;
  std::exception_ptr openFailure;
  try {
    file.emplace(path, File::Mode::read);
  } catch (...) {
    openFailure = std::current_exception();
  }
  ReadFileRecords(file ? &*file : nullptr, openFailure, path, mpg, v1, v2, status);
}

void ReadFileRecords(const File* file, const std::exception_ptr& openFailure, const std::string& path,
                     structszMpgHeader& mpg, structID3v11& v1, structID3v2x& v2, CErrorStatus& status) {
  status = CErrorStatus();
  CErrorStatus work;
  mpg = DescribeMpeg(file, path);

  try {
    errno = 0;
    if (openFailure) std::rethrow_exception(openFailure);
    FillRecord(v1, dozada3ziv().ReadID3v1(*file));
  } catch (const FileError& e) {
    FillRecord(v1, dozada3ziv::DefaultID3v1());
    work.m_nCause = static_cast<int>(e.cause());
    status = work;
  } catch (const std::bad_alloc&) {
    FillRecord(v1, dozada3ziv::DefaultID3v1());
    work.m_strReason = std::string(kNoMemoryToReadText);
    status = work;
  } catch (const std::exception& e) {
    FillRecord(v1, dozada3ziv::DefaultID3v1());
    work.m_nOsError = OsErrorOf(&e);
    status = work;
  } catch (...) {
    FillRecord(v1, dozada3ziv::DefaultID3v1());
    work.m_nOsError = OsErrorOf(nullptr);
    status = work;
  }

  try {
    errno = 0;
    // A file the tag library cannot open reads as one without a tag; its ID3v1.1 read
    // has recorded the reason already.
    FillRecord(v2, openFailure ? NoID3v2Tag() : ReadID3v2(*file));
  } catch (const std::bad_alloc&) {
    FillRecord(v2, NoID3v2Tag());
    work.m_strReason = std::string(kNoMemoryToReadText);
    status = work;
  } catch (const std::exception& e) {
    FillRecord(v2, NoID3v2Tag());
    work.m_nOsError = OsErrorOf(&e);
    status = work;
  } catch (...) {
    FillRecord(v2, NoID3v2Tag());
    work.m_nOsError = OsErrorOf(nullptr);
    status = work;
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
    if (entry.isFolder && ws_.bRecurseSubdirs != 0) {
      CountMp3Files(entry.fullPath);
    } else if (IsMp3Entry(entry.fullPath, entry.isFolder)) {
      ++ws_.nFilesFound;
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
    if (entry.isFolder && ws_.bRecurseSubdirs != 0 && !Stopped()) ScanFolder(entry.fullPath);
  }
  reporter_.setStatusLine(LoadStatusLine(ws_.nFileCount, ws_.nFilesFound, ws_.bRecurseSubdirs != 0, result_));
}

void FolderLoader::Fail(const std::string& path) {
  if (result_.failure.empty()) result_.failure = OutOfDescriptorsText(path);
}

void FolderLoader::EnsureRoom() {
  // Each file gets its elements as it is read, so that making them is spread over the
  // load; a file that appeared after the counting pass gets them as well (the arrays then
  // grow past their reserve, which is safe: nothing points into them before LinkRecords).
  const auto needed = static_cast<size_t>(ws_.nFileCount) + 1;
  if (ws_.arFilePathData.size() < needed) ws_.ResizeRecords(needed);
}

void FolderLoader::LoadFile(const std::string& path, const std::string& name) {
  EnsureRoom();
  const auto i = static_cast<size_t>(ws_.nFileCount);
  ws_.arFilePathData[i] = structFilePathData{name, path};
  if (!namesOnly_) LoadFileRecords(path, ws_.arMpgHeader[i], ws_.arID3v11[i], ws_.arID3v2x[i], ws_.arErrorStatus[i]);
  if (recovery_.wasRecovered(path)) ws_.arErrorStatus[i].m_strNote = kRecoveredNote;
  ++ws_.nFileCount;
  reporter_.stepProgress();
  // The file keeps its row and its reason; the files after it would fail the same way.
  if (ws_.arErrorStatus[i].m_nCause == static_cast<int>(FileCause::tooManyOpenFiles)) Fail(path);
}

void FolderLoader::LinkRecords() {
  const auto n = static_cast<size_t>(ws_.nFileCount);
  ws_.arID3v11View.resize(n);
  ws_.arID3v2xView.resize(n);
  for (size_t i = 0; i < n; ++i) {
    ws_.arID3v11[i].pMpgHeader = &ws_.arMpgHeader[i];
    ws_.arID3v11[i].pFilePathData = &ws_.arFilePathData[i];
    ws_.arID3v11[i].pErrorStatus = &ws_.arErrorStatus[i];
    ws_.arID3v2x[i].pMpgHeader = &ws_.arMpgHeader[i];
    ws_.arID3v2x[i].pFilePathData = &ws_.arFilePathData[i];
    ws_.arID3v2x[i].pErrorStatus = &ws_.arErrorStatus[i];
    ws_.arID3v11View[i] = &ws_.arID3v11[i];
    ws_.arID3v2xView[i] = &ws_.arID3v2x[i];
  }
}

void FolderLoader::StartLoad(int filesFound) {
  reporter_.startProgress("Reading", filesFound);
  const auto n = static_cast<size_t>(filesFound);
  ws_.arID3v11View.clear();
  ws_.arID3v2xView.clear();
  ws_.arID3v11RowOfFile.clear();
  ws_.arID3v2xRowOfFile.clear();
  // Fresh elements, made as each file is read: a previous load leaves nothing behind, not
  // even an error record, and making 100,000 records at once here would keep the program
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
  reporter_.setStatusLine(LoadStatusLine(ws_.nFileCount, ws_.nFilesFound, ws_.bRecurseSubdirs != 0, result_));
  const auto n = static_cast<size_t>(ws_.nFileCount);
  ws_.ResizeRecords(n);
  LinkRecords();
  // Both lists start in file name order. Their records of one file share the file name,
  // so one stable sort gives the order of both: the ID3v2.x view follows the sorted one.
  // Events are let through while a big list is sorted (a cancel no longer counts here).
  reporter_.pump();
  SortRows(ws_.arID3v11View, kFileNameColumn, true, [this] { reporter_.pump(); });
  for (size_t row = 0; row < n; ++row) {
    ws_.arID3v2xView[row] = &ws_.arID3v2x[static_cast<size_t>(ws_.arID3v11View[row] - ws_.arID3v11.data())];
  }
  RebuildRowIndex(ws_);
  changes_.listRebuilt(ListKind::v1);
  changes_.listRebuilt(ListKind::v2);
  for (const std::string& line : recovery_.describe()) reporter_.message(line);
  recovery_ = CopyRecovery();
  if (!result_.failure.empty()) reporter_.message(result_.failure);
}

void FolderLoader::BeginLoad() {
  ws_.nFileCount = 0;
  ws_.nFilesFound = 0;
  cancelled_ = false;
  result_ = LoadResult();
  countVisited_.clear();
}

LoadResult FolderLoader::LoadFolder() {
  BeginLoad();
  CountMp3Files(ws_.strCurrentFolder);
  if (cancelled_) result_.stopped = LoadResult::Stop::whileCounting;
  StartLoad(ws_.nFilesFound);
  if (result_.failure.empty()) ScanFolder(ws_.strCurrentFolder);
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
      ++ws_.nFilesFound;
    }
  }
  if (cancelled_) result_.stopped = LoadResult::Stop::whileCounting;
  StartLoad(ws_.nFilesFound);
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
