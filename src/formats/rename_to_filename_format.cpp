// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/rename_to_filename_format.h"

#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "platform/file_refused.h"
#include "platform/file_system.h"
#include "platform/rename_no_replace.h"
#include "textcase/illegal_chars.h"

namespace virelo {

namespace {

const MpegHeaderTexts& MpegHeaderOf(const MpegHeaderTexts* header) {
  if (header == nullptr) throw std::invalid_argument("tag record without its MPEG record");
  return *header;
}

// Puts " - " and the text in front of the name's ".mp3".
void InsertBeforeExtension(std::string& name, const std::string& text) {
  name.insert(name.size() - 4, " - " + text);
}

std::string FinishName(std::string name, const MpegHeaderTexts* header,
                       const RenameOptions& options) {
  if (name.empty()) return name;
  if (options.appendBitrate) InsertBeforeExtension(name, MpegHeaderOf(header).bitrate);
  if (options.appendChannelMode) InsertBeforeExtension(name, MpegHeaderOf(header).mode);
  return RemoveIllegalChars(name);
}

// True when `newPath` names a file other than the one at `path` (a name that differs only in
// letter case leads to the same file on FAT).
bool NameTakenByAnother(const std::string& path, const std::string& newPath) {
  FileStatus taken;
  FileStatus own;
  if (GetFileStatus(newPath, taken) != 0) return false;
  return GetFileStatus(path, own) != 0 || own.device != taken.device || own.inode != taken.inode;
}

// The preview of the rename: the refusal the rename itself would meet, else the new name.
std::string PlanRename(const std::string& path, const std::string& newPath, FilePlan& plan) {
  if (newPath != path && NameTakenByAnother(path, newPath))
    throw std::system_error(EEXIST, std::generic_category(), newPath);
  plan.Rename(newPath);
  return newPath;
}

std::string RenameTo(const std::string& path, const std::string& name, const NameTagger& worker, FilePlan* plan) {
  // A tag that gives no name leaves the file as it is; its Status names the fields the
  // format wanted.
  if (name.empty()) throw FileRefused(worker.NoFilenameReason());
  const std::string newPath = FolderPartOf(path) + name;
  if (plan != nullptr) return PlanRename(path, newPath, *plan);
  MakeWritable(path);
  if (newPath == path) return newPath;
  // A name that differs only in letter case is the same file on FAT, not a taken name.
  if (const int error = RenameNoReplace(path, newPath); error != 0)
    throw std::system_error(error, std::generic_category(), newPath);
  return newPath;
}

template <typename Record>
std::string RenameRecord(const std::string& path, const Record& record, NameTagger& worker,
                         const RenameOptions& options, FilePlan* plan) {
  return RenameTo(path, FinishName(worker.BuildFilename(record, options), record.mpegHeader, options), worker, plan);
}

}  // namespace

std::string RenameToFilenameFormat(const std::string& path, const ID3v1Record& record,
                                   NameTagger& worker, const RenameOptions& options, FilePlan* plan) {
  return RenameRecord(path, record, worker, options, plan);
}

std::string RenameToFilenameFormat(const std::string& path, const ID3v2Record& record,
                                   NameTagger& worker, const RenameOptions& options, FilePlan* plan) {
  return RenameRecord(path, record, worker, options, plan);
}

}  // namespace virelo
