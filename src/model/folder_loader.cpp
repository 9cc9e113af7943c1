// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/folder_loader.h"

#include <cerrno>
#include <exception>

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
#include "platform/temporary_copy.h"

namespace virelo {

namespace {

// The folder search takes "/" for the root, which the load holds as an empty path.
std::string SearchedPath(const std::string& folder) { return folder.empty() ? "/" : folder; }

// The records of a previous load dropped between two pumps.
constexpr std::size_t kRecordsDroppedPerStep = 8192;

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
                     FileOutcome& status, File::Listed listed) {
  // One open serves every reader; a file that cannot be opened still gets its records.
  // No std::optional: its storage is cleared on construction, and a File carries 8 KiB of
  // read blocks (a move copies only what they hold).
  File file;
  std::exception_ptr openFailure;
  try {
    file = File(path, File::Mode::read, listed);
  } catch (...) {
    openFailure = std::current_exception();
  }
  ReadFileRecords(openFailure ? nullptr : &file, openFailure, path, mpg, v1, v2, status);
}

void ReadFileRecords(const File* file, const std::exception_ptr& openFailure, const std::string& path,
                     MpegHeaderTexts& mpg, ID3v1Record& v1, ID3v2Record& v2, FileOutcome& status) {
  status = FileOutcome();
  mpg = DescribeMpeg(file, path);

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

bool FolderLoader::EnterFolder(const FolderSearch& search, const std::string& folder) {
  if (search.isOpen()) return visited_.insert({search.device(), search.inode()}).second;
  // A folder that cannot be opened is still known by its path, so that it is named once
  // however many links lead to it.
  FileStatus status;
  if (GetFileStatus(folder, status) != 0) return true;  // the search reports nothing
  return visited_.insert({status.device, status.inode}).second;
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
std::size_t FolderLoader::CountMp3Files(const std::string& folder) {
  FolderSearch search(SearchedPath(folder));
  if (!EnterFolder(search, SearchedPath(folder))) return ListedFolder::kNone;
  // A folder that cannot be read is named by the reading pass; only running out of
  // descriptors stops the load here.
  if (IsOutOfDescriptors(search.error())) {
    Fail(SearchedPath(folder));
    return ListedFolder::kNone;
  }
  const std::size_t index = listed_.size();
  listed_.emplace_back();
  listed_[index].path = SearchedPath(folder);
  ListEntries(search, listed_[index]);
  if (IsOutOfDescriptors(listed_[index].error)) Fail(SearchedPath(folder));
  // Entering a subfolder adds to listed_, so the folder is reached by its index.
  for (std::size_t i = 0; i < listed_[index].entries.size() && !Stopped(); ++i) {
    if (!listed_[index].entries[i].found.isFolder) continue;
    const std::string subfolder = listed_[index].entries[i].found.fullPath;
    const std::size_t listing = CountMp3Files(subfolder);
    listed_[index].entries[i].subfolder = listing;
  }
  return index;
}

void FolderLoader::ListEntries(FolderSearch& search, ListedFolder& listing) {
  const bool recurse = ws_.includeSubfolders;
  std::string original;
  FolderEntry entry;
  while (search.next(entry)) {
    if (entry.isDots) continue;
    if (PumpAndCheckCancel()) return;
    if (IsRecoveryCopyName(entry.name) || IsTemporaryCopyName(entry.name, original)) listing.holdsCopies = true;
    if (IsMp3Entry(entry.fullPath, entry.isFolder)) {
      ++ws_.filesFound;
    } else if (!(entry.isFolder && recurse)) {
      continue;
    }
    listing.entries.push_back({std::move(entry), ListedFolder::kNone});
  }
  listing.error = search.error();
}

void FolderLoader::RecoverFolderOnce(const std::string& folder) {
  if (recoveredFolders_.insert(folder).second) recovery_.add(RecoverInterruptedRewrites(folder));
}

void FolderLoader::ScanFolder(std::size_t listing) {
  const ListedFolder& folder = listed_[listing];
  // The rewrites a killed run left half-done are finished before any file of the folder
  // is read; a folder without copies of Virelo's has none to finish.
  if (folder.holdsCopies) RecoverFolderOnce(folder.path);
  // The entries read before a failure are still loaded; the folder is named all the same.
  if (folder.error != 0) result_.unreadableFolders.push_back({folder.path, folder.error});
  for (const ListedFolder::Entry& entry : folder.entries) {
    if (PumpAndCheckCancel()) break;
    if (!entry.found.isFolder) {
      LoadFile(entry.found.fullPath, entry.found.name,
               entry.found.isRegular ? File::Listed::asRegular : File::Listed::unknown);
    } else if (entry.subfolder != ListedFolder::kNone && !Stopped()) {
      ScanFolder(entry.subfolder);
    }
  }
  reporter_.setStatusLine(LoadStatusLine(ws_.fileCount, ws_.filesFound, ws_.includeSubfolders, result_));
}

void FolderLoader::Fail(const std::string& path) {
  if (result_.failure.empty()) result_.failure = OutOfDescriptorsText(path);
}

void FolderLoader::EnsureRoom() {
  // Each file gets its elements as it is read, so that making them is spread over the
  // load; the reading pass reads only the files the count found, which the reserve holds.
  const auto needed = static_cast<size_t>(ws_.fileCount) + 1;
  if (ws_.locations.size() < needed) ws_.ResizeRecords(needed);
}

void FolderLoader::LoadFile(const std::string& path, const std::string& name, File::Listed listed) {
  EnsureRoom();
  const auto i = static_cast<size_t>(ws_.fileCount);
  ws_.locations[i] = FileLocation{name, path};
  if (!namesOnly_) {
    LoadFileRecords(path, ws_.mpegHeaders[i], ws_.id3v1Records[i], ws_.id3v2Records[i], ws_.outcomes[i], listed);
  }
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
  // even an error record, and making 100,000 records at once here would keep the program
  // from handling events for a noticeable time. The reserve only takes address space.
  // The previous load's records go in steps for the same reason (no view points at them
  // any more).
  for (std::size_t left = ws_.locations.size(); left > kRecordsDroppedPerStep;) {
    left -= kRecordsDroppedPerStep;
    ws_.ResizeRecords(left);
    reporter_.pump();
  }
  ws_.ResizeRecords(0);
  ws_.ReserveRecords(n);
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
  std::vector<ListedFolder>().swap(listed_);
  if (!result_.failure.empty()) reporter_.message(result_.failure);
}

void FolderLoader::BeginLoad() {
  ws_.fileCount = 0;
  ws_.filesFound = 0;
  cancelled_ = false;
  result_ = LoadResult();
  visited_.clear();
  listed_.clear();
}

LoadResult FolderLoader::LoadFolder() {
  BeginLoad();
  const std::size_t root = CountMp3Files(ws_.currentFolder);
  if (cancelled_) result_.stopped = LoadResult::Stop::whileCounting;
  StartLoad(ws_.filesFound);
  if (result_.failure.empty() && root != ListedFolder::kNone) ScanFolder(root);
  FinishLoad();
  return result_;
}

LoadResult FolderLoader::LoadPaths(const std::vector<std::string>& paths) {
  BeginLoad();
  // Each path is looked at once: what it is, and a folder's listing, serve both passes.
  struct Given {
    bool isFolder = false;
    bool isRegular = false;
    std::size_t listing = ListedFolder::kNone;
  };
  std::vector<Given> given(paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (Stopped()) break;
    FileStatus status;
    const bool known = GetFileStatus(paths[i], status) == 0;
    given[i].isFolder = known && status.isFolder();
    given[i].isRegular = known && status.isRegularFile();
    if (given[i].isFolder) {
      given[i].listing = CountMp3Files(paths[i]);
    } else if (IsMp3Entry(paths[i], false)) {
      ++ws_.filesFound;
    }
  }
  if (cancelled_) result_.stopped = LoadResult::Stop::whileCounting;
  StartLoad(ws_.filesFound);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (Stopped()) break;
    if (given[i].isFolder) {
      if (given[i].listing != ListedFolder::kNone) ScanFolder(given[i].listing);
    } else if (IsMp3Entry(paths[i], false)) {
      RecoverFolderOnce(FolderPartOf(paths[i]));
      LoadFile(paths[i], FileNameOf(paths[i]), given[i].isRegular ? File::Listed::asRegular : File::Listed::unknown);
    }
  }
  FinishLoad();
  return result_;
}

}  // namespace virelo
